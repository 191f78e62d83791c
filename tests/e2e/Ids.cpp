#include "Ids.h"

#include "doubles/Doubles.h"
#include "doubles/MemorySetupOs.h"

namespace e2e::ids {

namespace {

// The forms on in-memory services: nothing of them is shown or stored, only counted.
struct Built {
    doubles::World world;
    qovix::Program program{world.env, world.tray, world.stamps, world.reportOs};
    doubles::FakeApp app;
    doubles::MemorySetupOs setupOs;
    ::setup::Form1 installer{app, setupOs};
};

const Built& TheBuilt() {
    static const Built built;
    return built;
}

}  // namespace

const qovix::Program& Forms() { return TheBuilt().program; }
const ::setup::Form1& Installer() { return TheBuilt().installer; }

int form1::IdOf(std::string_view name) {
    const core::Form1& form = Forms().form1;
    const ui::Control* field = form.Find(name);
    return field != nullptr && field->GetKind() != ui::Kind::Menu ? form.ControlId(*field) : -1;
}

}  // namespace e2e::ids
