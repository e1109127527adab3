/*
 * Boots once; Velmo is built first, so Manager is initialised before device keys reach it.
 */
#include "app/Velmo_mobile.h"

#include "app/Manager.h"
#include "engine/host/Host.h"

void Velmo_mobile::onApplicationComplete() {
    if (boot_) return;
    boot_ = std::make_unique<Velmo>(host_);
    Manager::keyListenerId = host_.addKeyDownListener([](eng::KeyEvent& e) { Manager::onDeviceKeyDown(e); });
    host_.keepAwake(true);
}
