#pragma once
// The program entry behind main(): returns the process exit code.
int GameMain();
