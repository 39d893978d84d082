#pragma once
// What a backpack item does: the generated component class only binds the children, so the
// item's stack (its id and type) is kept in the item's user data.
#include <cstdint>
#include <string>

class UIBeiBaoXiang;

class BeiBaoXiang {
public:
    std::string _thingId;
    std::string _thingType;

    // Remembers the stack and shows it as an item icon with its count.
    static void InitWithId(UIBeiBaoXiang& item, const std::string& thingId, std::int32_t number,
                           const std::string& thingType);
    // Opens the detail window of the stack the item shows.
    static void ShowDetail(const UIBeiBaoXiang& item);
    // The stack an item shows; empty for an item never filled.
    static BeiBaoXiang Of(const UIBeiBaoXiang& item);
};
