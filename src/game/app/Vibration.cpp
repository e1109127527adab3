/*
 * Keeps the haptics probe's answer in a static flag for later reads.
 */
#include "app/Vibration.h"

#include "engine/audio/Haptics.h"

bool Vibration::isSupport = false;

void Vibration::Init() { isSupport = eng::Haptics::canVibrate(); }
