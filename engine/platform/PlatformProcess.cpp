// Process start: line-buffered console output and the close signals.
#include "PlatformState.h"

#include <signal.h>

#include <csignal>
#include <cstdio>

namespace rkplat
{

using namespace detail;

namespace detail
{

volatile std::sig_atomic_t sCloseSignalled = 0;

}  // namespace detail

namespace
{

void OnCloseSignal(int)
{
	sCloseSignalled = 1;
}

}  // namespace

void ProcessStart()
{
	// a line reaches a file or a pipe when it is written, not at the exit
	// (stderr is unbuffered already)
	std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);

	// SDL would turn these signals into a quit event the pump has no use for
	SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
	struct sigaction action{};
	action.sa_handler = OnCloseSignal;
	sigemptyset(&action.sa_mask);
	action.sa_flags = SA_RESTART;  // a write in progress goes on
	sigaction(SIGINT, &action, nullptr);
	sigaction(SIGTERM, &action, nullptr);
}

}  // namespace rkplat
