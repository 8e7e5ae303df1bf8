#pragma once
// Puts every piece of the engine's process-wide state back as a fresh process
// has it: the singletons are destroyed, the registries and queues emptied, the
// hooks and the shared pointers cleared. The test suite runs it after every
// test so that the tests pass in one process, in any order. The clock keeps
// its mode (the tests set it). SDL itself is left alone.
void ResetEngineState();

// Deletes the effector, object and room factories (at quit, and in the reset).
void DeleteSceneFactories();
