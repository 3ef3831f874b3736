#include "backend_qt.h"

TTimer::TTimer(TForm*) : impl_(std::make_unique<Impl>())
{
    // A coarse timer may shift a 50 ms tick by 5 %.
    impl_->timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&impl_->timer, &QTimer::timeout, [this] { Tick(); });
}

TTimer::~TTimer() = default;

void TTimer::Restart()
{
    if (enabled_ && interval_ > 0)
        impl_->timer.start(interval_);
    else
        impl_->timer.stop();
}
