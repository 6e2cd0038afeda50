// Runs a piece of code in a forked child process, with standard input from
// /dev/null, and collects what it printed and how it ended. For testing the
// fatal paths that end the process.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define GW_CHILD_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GW_CHILD_LEAK_CHECK 1
#endif
#endif
#ifdef GW_CHILD_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

struct ChildResult
{
	int         exitCode = -1;   // -1 when the child did not exit normally
	int         signal   = 0;    // the signal that ended it, if any
	std::string out;             // everything written to stdout
	std::string err;             // everything written to stderr
};

namespace childprocess_detail
{
inline std::string ReadAll(int fd)
{
	std::string text;
	char        buffer[4096];
	ssize_t     n;
	while ((n = read(fd, buffer, sizeof buffer)) > 0)
		text.append(buffer, static_cast<size_t>(n));
	return text;
}

#ifdef GW_CHILD_LEAK_CHECK
// Overwrites the stack just below the caller, where the calls it made left
// their frames.
[[gnu::noinline]] inline void ClearTheDeadFrames()
{
	volatile char frames[16 * 1024];
	for (volatile char& byte : frames)
		byte = 0;
}
#endif
}  // namespace childprocess_detail

// Ends a forked child with `code` and without the exit handlers it shares
// with the parent. The leak check is one of them, so under the sanitizers it
// runs here first: a block the child lost ends it with the sanitizers' exit
// code instead. Only the forking thread lives on in the child, so a block
// only another thread of the parent points at would look lost: the tests
// fork while their program has no other thread.
[[noreturn]] inline void ExitChild(int code)
{
#ifdef GW_CHILD_LEAK_CHECK
	// The check scans this thread's stack from where its tracer stopped it,
	// in the check's own frames, which lie over the child's dead ones: an old
	// copy of a lost block's address there would pass the block as held (now
	// and then, under load).
	childprocess_detail::ClearTheDeadFrames();
	__lsan_do_leak_check();
#endif
	_exit(code);
}

// A forked child's id and the reading ends of the pipes its standard output
// and error go to; pid is -1 when it could not be started.
struct ForkedChild
{
	pid_t pid = -1;
	int   out = -1;
	int   err = -1;
};

// Forks a child with standard input from /dev/null and its output and errors
// in two new pipes; the child runs `inChild` and exits with what it returns,
// through ExitChild.
inline ForkedChild ForkWithPipes(const std::function<int()>& inChild)
{
	int outPipe[2];
	int errPipe[2];
	if (pipe(outPipe) != 0 || pipe(errPipe) != 0)
		return {};

	// what the parent has buffered must not be written twice
	std::fflush(stdout);
	std::fflush(stderr);
	const pid_t pid = fork();
	if (pid == 0)
	{
		int devNull = open("/dev/null", O_RDONLY);
		dup2(devNull, STDIN_FILENO);
		dup2(outPipe[1], STDOUT_FILENO);
		dup2(errPipe[1], STDERR_FILENO);
		close(outPipe[0]);
		close(errPipe[0]);
		ExitChild(inChild());
	}
	close(outPipe[1]);
	close(errPipe[1]);
	if (pid < 0)
	{
		close(outPipe[0]);
		close(errPipe[0]);
		return {};
	}
	return ForkedChild{pid, outPipe[0], errPipe[0]};
}

// Reads what a started child prints until it ends, and how it ended.
// stderr is read after stdout; a child that fills the stderr pipe first
// would block, so keep what such a child prints short (a fatal line, a
// sanitizer's report: a few kilobytes).
inline ChildResult CollectChild(const ForkedChild& child)
{
	ChildResult result;
	result.out = childprocess_detail::ReadAll(child.out);
	result.err = childprocess_detail::ReadAll(child.err);
	close(child.out);
	close(child.err);

	int status = 0;
	waitpid(child.pid, &status, 0);
	if (WIFEXITED(status))
		result.exitCode = WEXITSTATUS(status);
	else if (WIFSIGNALED(status))
		result.signal = WTERMSIG(status);
	return result;
}

// The body runs in the child; if it returns, the child exits with code 0.
// timeoutSeconds bounds the child's run time (it is killed by SIGALRM).
inline ChildResult RunInChild(const std::function<void()>& body, unsigned timeoutSeconds = 20)
{
	const ForkedChild child = ForkWithPipes([&] {
		alarm(timeoutSeconds);
		body();
		std::fflush(stdout);
		std::fflush(stderr);
		return 0;
	});
	if (child.pid < 0)
		std::abort();
	return CollectChild(child);
}
