// The services the forms of Qovix run on, handed to them at construction.
#pragma once

#include "core/Internet.h"
#include "core/Regional.h"
#include "core/Settings.h"
#include "core/System.h"
#include "ui/App.h"

namespace core {

struct Env {
    ui::App& app;
    SettingsStore& settings;
    Regional& regional;
    Internet& internet;
    System& system;
};

}  // namespace core
