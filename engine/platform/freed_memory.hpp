#pragma once

namespace engine {

class Runtime;

/// Hands the heap's free pages back to the system where the C library keeps them (glibc keeps
/// what a freed stage or scene used, in every thread's arena, so the process stays at its
/// largest size); elsewhere it does nothing. It walks the heap: for a moment nobody watches.
void ReturnFreedMemory();

/// Returns the freed memory at the start of the frame after each scene load, behind its fade.
void ReturnFreedMemoryAfterSceneLoads(Runtime& runtime);

}  // namespace engine
