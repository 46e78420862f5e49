/*
 * Makes the runtime's own ChannelSoundRouter service the receiver of library sound actions.
 */
#include "SoundModule.h"

#include "ChannelSoundRouter.h"
#include "engine/host/Runtime.h"

namespace cz {

void installSoundChannels(Runtime& rt) { rt.setSoundRouter(&rt.service<ChannelSoundRouter>()); }

}  // namespace cz
