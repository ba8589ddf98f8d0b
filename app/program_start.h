#pragma once
// The program's start and shutdown around the main form, on the main thread:
// the units of every layer in their start-up order (the pin framework, the
// primitives' units with the image units joined after KRBasicDispatcher and
// the storage and stream-format units after NZBasicDispatcher), the scope's
// settings dialog, the application's exception handler; at the end the same
// units finalised in reverse, after the forms were freed.
//
// SIGINT, SIGTERM and SIGHUP close the main form through its normal path (the
// close box's), after any modal dialog open above it, so the pipeline stops and
// "Output.wav" is finished. The program catches them
// (platform/mainthread/termination_signals.h) before it creates the form: a
// signal during the start is answered between the start's steps, or ends the
// process once a step hangs past the grace period.

#include <exception>

void StartUpProgramUnits();
void FinalizeProgramUnits();

// The program's exception handler: the message in a box where there is a
// display, and on standard error always. Main thread.
void ReportException(std::exception_ptr AException);
