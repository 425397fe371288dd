// The animated intro of the demonstration.
#pragma once

namespace demo {

// Runs the intro; returns unless the user ends the program with Esc.
void IntroZeigen();

}  // namespace demo
