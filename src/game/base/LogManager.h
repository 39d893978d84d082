#pragma once
// The visit-log reporter that views call: each call becomes one SendLog notification, which
// the start-up object turns into one HTTP PUT.
#include <memory>
#include <string>

class LogManager {
public:
    static LogManager& inst();
    static void Reset();

    void Log(const std::string& page, const std::string& eventName);
    const std::string& packageId() const { return _packageId; }

private:
    LogManager();
    std::string _packageId;
};
