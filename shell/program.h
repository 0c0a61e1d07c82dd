#pragma once

#include <QString>
#include <memory>

#include "frame/host.h"

class sobre;
class alap;
class hatter;
class p03d1;
class p03d4;
class p03d7;
class p03d8;

// The whole program: the shared values, the services it talks to the learner through, and each
// window once. The app makes one; a test makes a fresh one for every case.
class Program final : public Host {
public:
    Program(platform::Services& services, platform::RandomSource& random);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Opens the start-up splash.
    void Start();
    // Ends the program at once through the services.
    void End();
    bool Ended() const { return ended_; }

    void EnterExercise(int n, platform::Form& source) override;
    void ShowMainMenu(bool focusEnd) override;
    void ShowAbout() override;

    sobre& Sobre() { return *sobre_; }
    alap& Alap() { return *alap_; }
    hatter& Hatter() { return *hatter_; }
    p03d1& P03d1() { return *p03d1_; }
    p03d4& P03d4() { return *p03d4_; }
    p03d7& P03d7() { return *p03d7_; }
    p03d8& P03d8() { return *p03d8_; }
    // The window by its name ("alap", "p03d1", ...); nullptr for an unknown name.
    platform::Form* FormByName(const QString& name);
    // The exercise window that is loaded, if any.
    platform::Form* LoadedExercise();

private:
    std::unique_ptr<sobre> sobre_;
    std::unique_ptr<alap> alap_;
    std::unique_ptr<hatter> hatter_;
    std::unique_ptr<p03d1> p03d1_;
    std::unique_ptr<p03d4> p03d4_;
    std::unique_ptr<p03d7> p03d7_;
    std::unique_ptr<p03d8> p03d8_;
    bool ended_ = false;
};
