#include "SoundModule.h"

#include "ChannelSoundRouter.h"
#include "SettingsButton.h"
#include "SettingsPanel.h"
#include "engine/host/Runtime.h"

namespace cz {

void installSound(Runtime& rt) {
    rt.library().registerClass<m8932_91>("m8932_91");
    rt.library().registerClass<m2459_97>("m2459_97");
    rt.setSoundRouter(&rt.service<ChannelSoundRouter>());
}

}  // namespace cz
