/*
 * Registers each audio class under the name by which content refers to it, the library as an asset
 * and the others as components.
 */
#include "audio/AudioTypes.h"

#include "audio/BattleMusic.h"
#include "audio/SceneMusic.h"
#include "audio/SoundControl.h"

#include "audio/AudioLibrary.h"
#include "audio/AudioPresenter.h"
#include "audio/SoundManager.h"
#include "platform/AudioListener.h"
#include "platform/AudioSource.h"
#include "platform/ComponentRegistry.h"

void AudioTypes::Register()
{
    AssetRegistry::RegisterType<AudioLibrary>("AudioLibrary");
    // The name is a string apart from the class name, so renaming a class leaves the content name
    // as it was.
    ComponentRegistry::Register<SoundManager>("SoundManager");
    ComponentRegistry::Register<BattleMusic>("BattleMusic");
    ComponentRegistry::Register<SceneMusic>("SceneMusic");
    ComponentRegistry::Register<SoundControl>("SoundControl");
    ComponentRegistry::Register<MusicControl>("MusicControl");
    ComponentRegistry::Register<AudioPresenter>("AudioPresenter");
    ComponentRegistry::Register<AudioSource>("AudioSource");
    ComponentRegistry::Register<AudioListener>("AudioListener");
}
