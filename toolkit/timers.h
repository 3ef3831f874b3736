// A timer whose ticks arrive as events on the user-interface thread, kept on
// time rather than on a coarse millisecond grid.
#pragma once

#include "events.h"
#include "types.h"

#include <memory>

class TForm;

class TTimer : public TObject {
public:
    explicit TTimer(TForm* owner);
    ~TTimer() override;

    int Interval() const { return interval_; }
    // Changing the interval of a running timer starts its period anew.
    void SetInterval(int milliseconds);
    bool Enabled() const { return enabled_; }
    // Enabling starts a full period from now, also when it was running.
    void SetEnabled(bool enabled);

    TNotifyEvent OnTimer;

    struct Impl;

private:
    // Starts or stops the platform's timer to match Interval and Enabled.
    void Restart();
    // A tick from the platform: runs OnTimer in the handler guard.
    void Tick();

    std::unique_ptr<Impl> impl_;
    int interval_ = 1000;
    bool enabled_ = false;   // a new timer is off until enabled
    friend struct TBackendAccess;
};
