/*
 * Carries a form through load, show, hide and unload, telling its peer what changed; without a
 * peer the model works alone. The caption, place and size setters, like Show and Hide, load the
 * form first through EnsureLoaded. EndDesign takes a snapshot that UnloadForm puts back, so a form
 * loaded again starts from its design values. The snapshot pairs with controls_ by index, which
 * Register, InsertMenuItem and Forget keep in step. Modality is a pair of pointers, modalOwner_
 * here and modalChild_ in the owner, set and cleared together.
 */
#include "ui/Form.h"

#include <algorithm>

namespace ui {

namespace {
Backend* g_backend = nullptr;
}

void SetBackend(Backend* backend) { g_backend = backend; }
Backend* GetBackend() { return g_backend; }

Form::Form(std::string name) : name_(std::move(name)) {}

// The destructor takes the form out of this list again, so the app must outlive it.
Form::Form(std::string name, App& app) : name_(std::move(name)), app_(&app) { app.forms_.push_back(this); }

Form::~Form() {
    if (app_) std::erase(app_->forms_, this);
    if (modalOwner_) ReleaseOwner();
    if (modalChild_) modalChild_->modalOwner_ = nullptr;
    if (loaded_ && g_backend && peer) g_backend->DestroyForm(*this);
}

void Form::SetTabOrder(const std::vector<Control*>& first) { tabOrder_ = first; }

// Controls that SetTabOrder left out follow in the order they registered: A, B, C with C named
// first gives C, A, B.
void Form::EndDesign() {
    for (Control* c : controls_)
        if (std::find(tabOrder_.begin(), tabOrder_.end(), c) == tabOrder_.end()) tabOrder_.push_back(c);
    design_ = d_;
    designProps_.clear();
    designProps_.reserve(controls_.size());
    for (Control* c : controls_) designProps_.push_back(c->Properties());
    designEnded_ = true;
}

void Form::Register(Control& c) {
    controls_.push_back(&c);
    // Brought after the design: its design values follow when it is inserted.
    if (designEnded_) designProps_.push_back(c.Properties());
}

void Form::InsertMenuItem(Menu& item, Menu& after) {
    const auto at = std::find(controls_.begin(), controls_.end(), &item);
    if (at == controls_.end() || &item == &after) return;  // another form's, or itself
    const auto index = static_cast<std::size_t>(at - controls_.begin());
    // Register copied the values the item had then; this takes those set since, so an unload
    // restores them.
    if (index < designProps_.size()) designProps_[index] = item.Properties();
    item.brought_ = true;
    if (Menu* parent = after.Parent()) {
        parent->InsertAfter(item, after);
    } else {
        const auto place = std::find(menuBar_.begin(), menuBar_.end(), &after);
        menuBar_.insert(place == menuBar_.end() ? place : place + 1, &item);
    }
}

// The snapshot entry must go with the control: when B leaves A, B, C, C moves to index 1, and
// would otherwise be restored from B's values.
void Form::Forget(Menu& item) {
    if (Menu* parent = item.Parent()) parent->Remove(item);
    std::erase(menuBar_, &item);
    std::erase(tabOrder_, &item);
    const auto at = std::find(controls_.begin(), controls_.end(), &item);
    if (at == controls_.end()) return;
    const auto index = static_cast<std::size_t>(at - controls_.begin());
    controls_.erase(at);
    if (index < designProps_.size()) designProps_.erase(designProps_.begin() + static_cast<std::ptrdiff_t>(index));
}

void Form::Notify(FormProp what) {
    if (peer) peer->Changed(what);
}

void Form::SetCaption(std::string caption) {
    EnsureLoaded();
    if (AssignIfChanged(d_.caption, std::move(caption))) Notify(FormProp::Caption);
}

void Form::SetLeft(int twips) {
    EnsureLoaded();
    // Comes before the comparison, so assigning the present value also makes the place count.
    PlaceBeforeWindow();
    if (AssignIfChanged(d_.left, twips)) Notify(FormProp::Place);
}

void Form::SetTop(int twips) {
    EnsureLoaded();
    PlaceBeforeWindow();
    if (AssignIfChanged(d_.top, twips)) Notify(FormProp::Place);
}

// A place the Load gives a form whose window comes after it is where the window shows, as a
// window placed by its Load moves there from wherever it started.
void Form::PlaceBeforeWindow() {
    if (d_.windowAfterLoad && loaded_ && peer == nullptr) d_.start = StartPosition::Manual;
}

void Form::SetWidth(int twips) {
    EnsureLoaded();
    if (!AssignIfChanged(d_.width, twips)) return;
    fitted_ = false;  // until the backend shows otherwise
    Notify(FormProp::Place);
}

void Form::SetHeight(int twips) {
    EnsureLoaded();
    if (!AssignIfChanged(d_.height, twips)) return;
    fitted_ = false;  // until the backend shows otherwise
    Notify(FormProp::Place);
}

// Leaves the size asked for in d_ alone. With 6000 by 4000 asked and 6000 by 3500 shown, fitted_
// becomes true; Resize runs only when the size reported before and after differs.
void Form::ShownSize(int width, int height) {
    const int wasWidth = ShownWidth(), wasHeight = ShownHeight();
    fitted_ = width != d_.width || height != d_.height;
    shownWidth_ = width;
    shownHeight_ = height;
    if ((ShownWidth() != wasWidth || ShownHeight() != wasHeight) && Resize) Resize();
}

void Form::EnsureLoaded() {
    if (loaded_) return;
    // Set before Load runs, so a setter called from the handler finds the form loaded instead of
    // starting the load again.
    loaded_ = true;
    // Kept in a local because an unload inside Load puts d_ back to the design.
    const bool windowAfter = d_.windowAfterLoad;
    if (g_backend && !windowAfter) g_backend->CreateForm(*this);
    if (Load) Load();
    if (!windowAfter || !loaded_) return;
    if (g_backend) g_backend->CreateForm(*this);
    if (WindowMade) WindowMade();
}

void Form::Show() {
    EnsureLoaded();
    if (!loaded_) return;  // its Load unloaded it again
    if (visible_) {
        Refresh();
        return;
    }
    visible_ = true;
    Notify(FormProp::Visible);
}

void Form::ShowModal(Form& owner) {
    // A form cannot be modal over itself, over the form that is modal over it, or over one not
    // loaded; it then shows plainly.
    if (&owner == this || owner.modalOwner_ == this || !owner.loaded_) {
        Show();
        return;
    }
    EnsureLoaded();
    if (!loaded_) return;  // its Load unloaded it again
    // An owner has one modal child at a time and a form one owner; a second pairing is not made.
    if (modalOwner_ == nullptr && owner.modalChild_ == nullptr) {
        modalOwner_ = &owner;
        owner.modalChild_ = this;
        // Owned before it shows, so it never shows behind its owner.
        Notify(FormProp::Owner);
        owner.Notify(FormProp::Enabled);
    }
    Show();
}

void Form::BringToFront() {
    Show();
    Notify(FormProp::Front);
    // Told after this form, so the modal child comes forward last.
    if (modalChild_ && modalChild_->visible_) modalChild_->Notify(FormProp::Front);
}

Form* Form::ReleaseOwner() {
    Form* owner = modalOwner_;
    if (owner == nullptr) return nullptr;
    // Both links go before the notice, so a peer asking about the owner finds it already released.
    // The owner is returned for the caller to bring forward once its own window is gone.
    modalOwner_ = nullptr;
    owner->modalChild_ = nullptr;
    owner->Notify(FormProp::Enabled);
    return owner;
}

void Form::Hide() {
    EnsureLoaded();
    if (!visible_) return;
    visible_ = false;
    // The owner takes input before this window hides, so the system gives it the activation.
    Form* owner = ReleaseOwner();
    Notify(FormProp::Visible);
    if (owner && owner->visible_) owner->Notify(FormProp::Front);
}

void Form::UnloadForm() {
    if (!loaded_) return;
    // The window of a form modal over this one is owned by this one's window: it goes first.
    if (Form* child = modalChild_) {
        // With the links cut first, the child's own unload finds no owner to bring forward.
        modalChild_ = nullptr;
        child->modalOwner_ = nullptr;
        child->UnloadForm();
    }
    // Runs while the peer and the present values are still there for the handler to read.
    if (Unload) Unload();
    Form* owner = ReleaseOwner();
    if (visible_) {
        visible_ = false;
        Notify(FormProp::Visible);
    }
    if (g_backend && peer) g_backend->DestroyForm(*this);
    peer = nullptr;
    loaded_ = false;
    d_ = design_;
    fitted_ = false;
    for (std::size_t i = 0; i < controls_.size() && i < designProps_.size(); ++i) {
        controls_[i]->peer = nullptr;
        controls_[i]->Restore(designProps_[i]);
    }
    if (owner && owner->visible_) owner->Notify(FormProp::Front);
}

void Form::Refresh() {
    if (peer) peer->Refresh();
}

namespace {

// Shown and enabled, and so is every frame that holds it.
bool Reachable(const Control& control) {
    for (const Control* c = &control; c != nullptr; c = c->Container())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

}  // namespace

OptionButton* Form::NextOption(const OptionButton& from, bool backwards) const {
    std::vector<OptionButton*> group;
    for (Control* c : tabOrder_)
        if (c->GetKind() == Kind::OptionButton) group.push_back(static_cast<OptionButton*>(c));
    const auto at = std::find(group.begin(), group.end(), &from);
    if (at == group.end()) return nullptr;
    const std::size_t n = group.size();
    const auto here = static_cast<std::size_t>(at - group.begin());
    for (std::size_t step = 1; step < n; ++step) {
        // Adding n - step goes backwards without an unsigned value falling below zero: with n 3
        // and here 0, step 1 gives 2, step 2 gives 1. Stopping before n leaves out `from` itself,
        // so a lone option gets null.
        OptionButton* next = group[(here + (backwards ? n - step : step)) % n];
        if (Reachable(*next)) return next;
    }
    return nullptr;
}

Control* Form::Find(std::string_view name) const {
    for (Control* c : controls_)
        if (c->Name() == name) return c;
    return nullptr;
}

int Form::ControlId(const Control& control) const {
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (controls_[i] == &control) return ControlIdAt(i);
    return -1;
}

// The id follows from the menu's place in the walk, so inserting or forgetting a menu can shift
// the ids of those after it.
int Form::MenuId(const Menu& menu) const {
    const std::vector<Menu*> order = MenusInTableOrder();
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == &menu) return MenuIdAt(i);
    return -1;
}

std::vector<Menu*> Form::MenusInTableOrder() const {
    std::vector<Menu*> order;
    // Depth first, each menu before its items: File with Open and Quit, then Help, gives File,
    // Open, Quit, Help. The lambda receives itself as `self` in order to recurse.
    auto walk = [&](auto&& self, const std::vector<Menu*>& menus) -> void {
        for (Menu* m : menus) {
            order.push_back(m);
            self(self, m->Items());
        }
    };
    walk(walk, menuBar_);
    return order;
}

void Form::PopupMenu(Menu& menu) {
    if (peer) peer->PopupMenu(menu);
}

// Asking does not load the form; 0 means it has no peer now.
std::uintptr_t Form::hWnd() const { return peer ? peer->Handle() : 0; }
std::uintptr_t Form::Icon() const { return peer ? peer->IconHandle() : 0; }

}  // namespace ui
