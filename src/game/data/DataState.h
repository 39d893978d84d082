#pragma once
// The current account's records in their stored JSON form, for the automation driver's
// "dump state": {"account":N,"User":{...},"MarketInfo":{...},"Hero":[...],...,"LessonStar":{...}}.
// The User record carries its derived level too. Before an account is chosen: {"account":0} alone.
#include <nlohmann/json.hpp>

class DataState {
public:
    static nlohmann::ordered_json Dump();
};
