/*
 * Maps sound keys to handles of decoded sounds and starts playbacks from them. loadSound fills the
 * key table and the croak list; until it has run, both are empty and a play finds nothing to
 * start. The coin and mushroom calls build a key and go through play, while a croak is picked by
 * index and bypasses the table. The switch, both lists and the coin counter are static, so one
 * caller's change affects the next.
 */
#include "app/SoundManager.h"

#include <array>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "catalog/EmbedSound.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"

bool SoundManager::isSE = true;

namespace {

using Handle = eng::Audio::Handle;

// Sound key to catalog member: "Snd_" + key but for "stone_ng", "stone" and "coin".
constexpr std::array<std::pair<std::string_view, std::string_view>, 26> kTable{{
    {"select", EmbedSound::Snd_select},
    {"stone_ng", EmbedSound::Snd_ng},
    {"stone", EmbedSound::Snd_ok},
    {"clear", EmbedSound::Snd_clear},
    {"clearPoint", EmbedSound::Snd_clearPoint},
    {"coin1", EmbedSound::Snd_coin1},
    {"coin2", EmbedSound::Snd_coin2},
    {"coin3", EmbedSound::Snd_coin3},
    {"coin4", EmbedSound::Snd_coin4},
    {"coin5", EmbedSound::Snd_coin5},
    {"coin6", EmbedSound::Snd_coin6},
    {"coin7", EmbedSound::Snd_coin7},
    {"coin8", EmbedSound::Snd_coin8},
    {"coin", EmbedSound::Snd_get},
    {"mouse", EmbedSound::Snd_mouse},
    {"zoom", EmbedSound::Snd_zoom},
    {"changefrog", EmbedSound::Snd_changefrog},
    {"kinoko1", EmbedSound::Snd_kinoko1},
    {"kinoko2", EmbedSound::Snd_kinoko2},
    {"kinoko3", EmbedSound::Snd_kinoko3},
    {"kinoko4", EmbedSound::Snd_kinoko4},
    {"kinoko5", EmbedSound::Snd_kinoko5},
    {"pusher", EmbedSound::Snd_pusher},
    {"pusheractive", EmbedSound::Snd_pusheractive},
    {"water", EmbedSound::Snd_water},
    {"wind", EmbedSound::Snd_wind},
}};

constexpr std::array<std::string_view, 6> kCroaks{
    EmbedSound::Snd_Frog1, EmbedSound::Snd_Frog2, EmbedSound::Snd_Frog3,
    EmbedSound::Snd_Frog4, EmbedSound::Snd_Frog5, EmbedSound::Snd_Frog6,
};

// Must match the highest numbered coin key in kTable. If it were larger, the counter would reach a
// key with no entry and the series would end in silence.
constexpr unsigned kLastCoin = 8;

std::unordered_map<std::string, Handle>& table() {
    static std::unordered_map<std::string, Handle> t;
    return t;
}

std::vector<Handle>& croaks() {
    static std::vector<Handle> c;
    return c;
}

unsigned coinCounter = 1;

Handle load(std::string_view member) { return eng::Audio::load(eng::Resources::path(std::string(member))); }

}  // namespace

void SoundManager::loadSound() {
    // Without a device the sounds still decode and plays are still recorded.
    eng::Audio::open();
    // Needed for a repeated load: emplace leaves an existing key alone, so without this the old
    // handles would stay.
    table().clear();
    for (const auto& [key, member] : kTable) {
        const Handle h = load(member);
        // A sound that failed to load gets no entry, so play and hasKey treat its key like an
        // unknown one.
        if (h != eng::Audio::None) table().emplace(std::string(key), h);
    }
    // The croak list keeps its six places; a croak that failed to decode stays silent.
    croaks().clear();
    for (std::string_view member : kCroaks) croaks().push_back(load(member));
}

void SoundManager::play(const std::string& key, unsigned start, unsigned count) {
    if (!isSE) return;
    // Uses find because operator[] would insert the missing key and make hasKey report it as
    // present.
    const auto it = table().find(key);
    if (it == table().end()) return;
    eng::Audio::play(it->second, start, count);
}

void SoundManager::coinSE() {
    // play checks the switch too, but without this return the counter would climb while muted.
    if (!isSE) return;
    play("coin" + std::to_string(coinCounter));
    if (coinCounter < kLastCoin) ++coinCounter;
}

void SoundManager::resetCoinCount() { coinCounter = 1; }

void SoundManager::playFrog() {
    // A muted call returns before the draw and takes no number from the random sequence.
    if (!isSE) return;
    // The draw happens whether or not the croaks loaded, so the random
    // sequence does not depend on the sound files.
    const auto i = static_cast<std::size_t>(eng::Random::next() * static_cast<double>(kCroaks.size()));
    // A draw of 0.5 gives 0.5 * 6 = 3, the fourth croak. The bound check covers a call before
    // loadSound, when the list is empty.
    if (i < croaks().size()) eng::Audio::play(croaks()[i]);
}

void SoundManager::playKinoko() {
    if (!isSE) return;
    // The cast cuts the fraction before 1 is added: a draw of 0.5 gives 2.5, then 2, then
    // "kinoko3".
    const auto n = static_cast<unsigned>(eng::Random::next() * 5) + 1;
    play("kinoko" + std::to_string(n));
}

unsigned SoundManager::coinCount() { return coinCounter; }

bool SoundManager::hasKey(const std::string& key) { return table().count(key) != 0; }
