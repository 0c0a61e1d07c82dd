#include "shell/program.h"

#include "exercises/numbers/p03d7.h"
#include "exercises/sentence/p03d4.h"
#include "exercises/suffix/p03d1.h"
#include "exercises/verbs/p03d8.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "shell/alap.h"
#include "shell/entry.h"
#include "shell/hatter.h"
#include "shell/sobre.h"

Program::Program(platform::Services& services, platform::RandomSource& random)
    : Host(services, random),
      sobre_(std::make_unique<sobre>(*this)),
      alap_(std::make_unique<alap>(*this)),
      hatter_(std::make_unique<hatter>()),
      p03d1_(std::make_unique<p03d1>(*this)),
      p03d4_(std::make_unique<p03d4>(*this)),
      p03d7_(std::make_unique<p03d7>(*this)),
      p03d8_(std::make_unique<p03d8>(*this))
{
    // The program ends with its last window, however that window went.
    platform::Form::SetLastWindowGone([this] { End(); });
}

Program::~Program()
{
    platform::Form::SetLastWindowGone(nullptr);
}

void Program::Start()
{
    Sobre().Show();
}

void Program::End()
{
    ended_ = true;
    sys.End();
}

void Program::EnterExercise(int n, platform::Form& source)
{
    ::EnterExercise(*this, n, source);
}

void Program::ShowMainMenu(bool focusEnd)
{
    alap& menu = Alap();
    menu.Show();
    if (focusEnd) platform::SetFocus(menu.Ctl(QStringLiteral("Command1")));
}

void Program::ShowAbout()
{
    Sobre().ShowAsAbout();
}

platform::Form* Program::FormByName(const QString& name)
{
    platform::Form* forms[] = {sobre_.get(), alap_.get(),  hatter_.get(), p03d1_.get(),
                               p03d4_.get(), p03d7_.get(), p03d8_.get()};
    for (platform::Form* form : forms) {
        if (form->Name() == name) return form;
    }
    return nullptr;
}

platform::Form* Program::LoadedExercise()
{
    platform::Form* forms[] = {p03d1_.get(), p03d4_.get(), p03d7_.get(), p03d8_.get()};
    for (platform::Form* form : forms) {
        if (form->IsLoaded()) return form;
    }
    return nullptr;
}
