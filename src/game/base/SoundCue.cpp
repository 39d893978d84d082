/*
 * Wraps the clip name in a parameter bag and sends it over the global bus.
 */
#include "game/base/SoundCue.h"

#include <string>

#include "game/base/NotifyCenter.h"
#include "game/base/Params.h"

void SoundCue::Play(std::string_view name) {
    Params p;
    p["sound"] = std::string(name);
    NotifyCenter::GlobalCenter().SendNotifiaction(NotifyType::PlaySound, p);
}
