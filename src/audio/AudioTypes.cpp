#include "audio/AudioTypes.h"

#include "audio/AudioLibrary.h"
#include "audio/AudioPresenter.h"
#include "audio/SoundManager.h"
#include "platform/AudioListener.h"
#include "platform/AudioSource.h"
#include "platform/ComponentRegistry.h"

void AudioTypes::Register()
{
    AssetRegistry::RegisterType<AudioLibrary>("AudioLibrary");
    ComponentRegistry::Register<SoundManager>("SoundManager");
    ComponentRegistry::Register<AudioPresenter>("AudioPresenter");
    ComponentRegistry::Register<AudioSource>("AudioSource");
    ComponentRegistry::Register<AudioListener>("AudioListener");
}
