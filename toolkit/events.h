// Event types shared by forms, controls and timers, and the guard every
// event handler runs in.
#pragma once

#include "types.h"

#include <functional>

using TNotifyEvent = std::function<void(TObject* sender)>;

// A typed character. The handler may look at it; it is never consumed.
using TKeyPressEvent = std::function<void(TObject* sender, char32_t& key)>;

// A key pressed in a control, by key code; a handler that sets the code to 0
// keeps the control from acting on it.
using TKeyEvent = std::function<void(TObject* sender, int& key)>;
constexpr int vkReturn = 13;
constexpr int vkUp = 38;
constexpr int vkDown = 40;

// Runs an event handler; an error it raises is shown and the loop goes on.
void InvokeHandler(const std::function<void()>& handler);
