#pragma once
// Whether this process can start threads. A page built without them (no SharedArrayBuffer, so
// no cross-origin isolation headers needed) cannot; what would run on a worker then runs on
// the main thread, at once.
namespace eng {

bool CanStartThreads();

}  // namespace eng
