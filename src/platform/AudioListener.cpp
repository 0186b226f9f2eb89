/*
 * Remembers the last enabled listener as a Ref in Context state, which each OnEnable overwrites.
 */
#include "platform/AudioListener.h"

#include "platform/Context.h"
#include "platform/Ref.h"

namespace {
struct ListenerState {
    Ref<AudioListener> current;
};
} // namespace

void AudioListener::OnEnable() { Context::Get<ListenerState>().current = Ref<AudioListener>(this); }

void AudioListener::OnDisable()
{
    auto& s = Context::Get<ListenerState>();
    // Disabling an older listener must not clear a newer one that has taken its place.
    if (s.current.Get() == this) s.current = nullptr;
}

AudioListener* AudioListener::Current() { return Context::Get<ListenerState>().current.Get(); }
