#include "ui/App.h"

#include "ui/Form.h"

namespace ui {

App::~App() {
    for (Form* form : forms_) form->app_ = nullptr;
}

// By position in the list as it stands: an unload handler cannot leave a pointer to a form that
// is gone behind. A form unloaded already (a modal one, by its owner) does nothing again.
void App::UnloadForms() {
    for (std::size_t i = 0; i < forms_.size(); ++i) forms_[i]->UnloadForm();
}

}  // namespace ui
