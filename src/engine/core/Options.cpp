/*
 * Holds the single Options value; setting it copies, so references already handed out see the
 * change.
 */
#include "engine/core/Options.h"

namespace engine {
namespace {
Options g_options;
}
const Options& CurrentOptions() { return g_options; }
void SetCurrentOptions(const Options& o) { g_options = o; }
}  // namespace engine
