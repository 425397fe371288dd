// The memory service: allocation over a budget of its own, so that running
// short can be provoked and tested.
#pragma once

#include <cstddef>

namespace platform {

// A block of at least n bytes; when none can be had the program ends with
// a fatal error, so a caller never sees a failed allocation.
void* Zuteilen(std::size_t n);
// Gives back a block with the size it was allocated with.
void Freigeben(void* block, std::size_t n);
// TRUE when one block of n bytes could still be allocated: exactly when
// Zuteilen(n) would not end the program (a block of 0 bytes costs one).
bool Verfuegbar(std::size_t n);

// A small room kept beyond the budget for the one short line that must not
// fail: the message that closes a load cut short for want of memory. While
// it is open, Zuteilen and Verfuegbar may use it as well. Allocations
// within the budget never reach it, so it is there whenever they succeeded.
constexpr std::size_t Ruecklage = 128;
void RuecklageNutzen(bool ja);

// A holder of memory it can spare (such as a journal of changes) that the
// service asks to give some back whenever a request does not fit; it
// returns FALSE when it has nothing left to give. So what it holds never
// makes a request fail that would fit without it. None by default.
using Notfreigabe = bool (*)();
void NotfreigabeSetzen(Notfreigabe hilfe);

// Takes bytes from the system at once and keeps them untouched. When the
// system then refuses memory (to the service or to operator new), they go
// back to it before the program ends with its fatal error, so that what
// runs after that error (kavor-edit's emergency save) finds memory.
// Without it, a refusal to the service ends the program the same way, with
// nothing to give back, and operator new throws as it always does.
void SystemreserveAnlegen(std::size_t bytes);

// The budget in bytes (large by default); tests make it small.
void SpeicherBudgetSetzen(std::size_t bytes);
std::size_t SpeicherBudget();
// Bytes in blocks handed out now, as the service accounts them.
std::size_t SpeicherBelegt();
// Bytes the service has taken from the system.
std::size_t SpeicherVomSystem();

}  // namespace platform
