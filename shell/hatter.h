#pragma once

#include "platform/form.h"

// The maximised, empty background window behind the main menu.
class hatter : public platform::Form {
    Q_OBJECT
public:
    hatter() : platform::Form(QStringLiteral("hatter")) {}

protected:
    Style FormStyle() const override;
    void CreateControls() override {}
};
