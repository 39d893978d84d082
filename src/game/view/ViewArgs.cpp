/*
 * Joins a view's name and its argument fault into one logged line.
 */
#include "game/view/ViewArgs.h"

#include "game/base/LogUtils.h"

void ViewArgs::detail::Report(std::string_view view, const std::string& fault) {
    LogUtils::E(std::string(view) + ": " + fault);
}
