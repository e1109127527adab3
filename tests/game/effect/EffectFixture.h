#pragma once
// A clean effect registry with plain test textures (64 x 64 squares, no art
// needed) and a chosen random source; restores the defaults afterwards.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effect/EffectManager.h"
#include "engine/core/Random.h"
#include "engine/display/Texture.h"

class EffectTest : public ::testing::Test {
public:
    void SetUp() override {
        savedTextures_ = EffectManager::textureSource;
        savedRandom_ = EffectManager::randomSource;
        auto tex = eng::Texture::fromData(eng::TextureData::solid(64, 64, 0xFFFFFFFF));
        EffectManager::textureSource = [this, tex](const std::string& name) {
            textureNames.push_back(name);
            return tex;
        };
        seed(1);
        EffectManager::clear();
    }
    void TearDown() override {
        EffectManager::clear();
        EffectManager::textureSource = savedTextures_;
        EffectManager::randomSource = savedRandom_;
    }

    // The game's random source, seeded.
    static void seed(std::uint64_t s) {
        eng::Random::seed(s);
        EffectManager::randomSource = [] { return eng::Random::next(); };
    }
    // Every draw gives the same number.
    static void constant(double u) {
        EffectManager::randomSource = [u] { return u; };
    }

    // The particles registered since `from`, as weak pointers.
    static std::vector<std::weak_ptr<EffectBase>> particlesFrom(std::size_t from) {
        std::vector<std::weak_ptr<EffectBase>> out;
        for (std::size_t i = from; i < EffectManager::effect.size(); ++i) out.push_back(EffectManager::effect[i]);
        return out;
    }

    // Steps the registry until every particle of `watched` is released and
    // gives each one's life in steps (0: still alive after `limit` steps).
    static std::vector<int> lives(const std::vector<std::weak_ptr<EffectBase>>& watched, int limit = 300) {
        std::vector<int> out(watched.size(), 0);
        for (int step = 1; step <= limit; ++step) {
            EffectManager::process();
            bool any = false;
            for (std::size_t i = 0; i < watched.size(); ++i) {
                if (out[i] == 0 && watched[i].expired()) out[i] = step;
                any = any || out[i] == 0;
            }
            if (!any) break;
        }
        return out;
    }

    std::vector<std::string> textureNames;

private:
    EffectManager::TextureSource savedTextures_;
    EffectManager::RandomSource savedRandom_;
};
