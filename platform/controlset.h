#pragma once

#include <optional>

#include "platform/form.h"
#include "platform/trap.h"

namespace platform {

// A window's controls by their jobs, a struct of typed pointers: CreateControls fills it, and
// the form empties it when the window is unloaded. Reaching through it while the window is not
// loaded is a run-time error, as a lookup by name was, so a trapped routine ends there.
template <class Set>
class ControlSet final : public Form::Forgettable {
public:
    explicit ControlSet(Form& form) { form.Keep(*this); }
    ControlSet(const ControlSet&) = delete;
    ControlSet& operator=(const ControlSet&) = delete;

    void Fill(const Set& set) { set_ = set; }
    void Forget() override { set_.reset(); }

    const Set* operator->() const { return &Get(); }
    const Set& Get() const
    {
        if (!set_) throw RuntimeError("Form not loaded");
        return *set_;
    }

private:
    std::optional<Set> set_;
};

}  // namespace platform
