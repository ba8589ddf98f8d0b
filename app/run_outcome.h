#pragma once
// The outcome of a run as a script sees it, in the program's exit code: 1 when
// "Demo.wav" could not be read or "Output.wav" could not be written whole (or
// the main form itself could not be read), else 0. The player and the logger
// say so through their error reports, which are watched here while each still
// raises its message as before, so a failure noted is a failure shown.
//
// The sound device is no part of it: without one ("Can't open audio device.")
// the road still writes the whole "Output.wav", which is what a script looks
// for, and the message tells the user at the screen.

class TKRWavePlayer;
class TKRWaveLogger;

// From now on the failures the two report count against the run; either may
// be null. Call before their files are opened. Any thread may then report.
void WatchFileFailures(TKRWavePlayer* APlayer, TKRWaveLogger* ALogger);

// A failure the program saw itself.
void NoteRunFailed();

int RunExitCode();
