#pragma once
// Hands the scene the object types and tool types of this library. The
// program calls it once at start, before any room is loaded; calling it
// again changes nothing.
void RegisterObjectTypes();
