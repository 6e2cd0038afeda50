// A program started in its own process, as a player starts it from a shell:
// its output goes to pipes that a test reads while it runs, and the test can
// send it signals and wait for its end.
#pragma once

#include "support/ChildProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class RunningProgram
{
public:
	using Clock = std::chrono::steady_clock;

	// Starts `program` in `folder` with these variables set, standard input
	// from /dev/null. started() is false when it could not be started.
	RunningProgram(const std::filesystem::path& program, const std::filesystem::path& folder,
	               const std::vector<std::pair<std::string, std::string>>& variables)
	{
		const ForkedChild child = ForkWithPipes([&] {
			for (const auto& [name, value] : variables)
				setenv(name.c_str(), value.c_str(), 1);
			if (chdir(folder.c_str()) == 0)
				execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
			return 127;
		});
		pid_ = child.pid;
		out_ = child.out;
		err_ = child.err;
	}

	~RunningProgram()
	{
		if (running())
		{
			kill(pid_, SIGKILL);
			waitpid(pid_, nullptr, 0);
		}
		if (out_ >= 0)
			close(out_);
		if (err_ >= 0)
			close(err_);
	}
	RunningProgram(const RunningProgram&)            = delete;
	RunningProgram& operator=(const RunningProgram&) = delete;

	bool started() const { return pid_ > 0; }

	// The first whole line of standard output not read yet, waiting at most
	// `seconds` for it; nothing when none came.
	std::optional<std::string> ReadLine(double seconds)
	{
		const Clock::time_point deadline = Deadline(seconds);
		for (;;)
		{
			std::size_t end = output_.find('\n', lineStart_);
			if (end != std::string::npos)
			{
				std::string line = output_.substr(lineStart_, end - lineStart_);
				lineStart_ = end + 1;
				return line;
			}
			if (!ReadSome(deadline))
				return std::nullopt;
		}
	}

	void Signal(int signal) const
	{
		if (started())
			kill(pid_, signal);
	}

	// Waits at most `seconds` for the program's end, reading what it writes
	// meanwhile. True when it ended; then exitCode() or endSignal() tell how.
	bool WaitForEnd(double seconds)
	{
		const Clock::time_point deadline = Deadline(seconds);
		while (ReadSome(deadline))
		{
		}
		for (;;)
		{
			int status = 0;
			if (waitpid(pid_, &status, WNOHANG) == pid_)
			{
				ended_ = true;
				exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
				endSignal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
				return true;
			}
			if (Clock::now() >= deadline)
				return false;
			usleep(10000);
		}
	}

	int                exitCode() const { return exitCode_; }
	int                endSignal() const { return endSignal_; }
	const std::string& output() const { return output_; }
	const std::string& errors() const { return errors_; }

private:
	static Clock::time_point Deadline(double seconds)
	{
		return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
	}

	bool running() const { return started() && !ended_; }

	// Reads what either stream has until the deadline; false when both
	// streams are closed or the deadline passed before anything came.
	bool ReadSome(Clock::time_point deadline)
	{
		for (;;)
		{
			pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
			if (out_ < 0 && err_ < 0)
				return false;
			const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
			if (left.count() <= 0)
				return false;
			if (poll(fds, 2, static_cast<int>(left.count())) <= 0)
				continue;
			bool gotOutput = false;
			for (int i = 0; i < 2; ++i)
			{
				if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
					continue;
				int&        fd = i == 0 ? out_ : err_;
				std::string& text = i == 0 ? output_ : errors_;
				char        buffer[4096];
				ssize_t     n = read(fd, buffer, sizeof buffer);
				if (n > 0)
				{
					text.append(buffer, static_cast<std::size_t>(n));
					gotOutput = gotOutput || i == 0;
				}
				else
				{
					close(fd);
					fd = -1;
				}
			}
			if (gotOutput)
				return true;
		}
	}

	pid_t       pid_ = -1;
	int         out_ = -1, err_ = -1;
	bool        ended_ = false;
	int         exitCode_ = -1, endSignal_ = 0;
	std::string output_, errors_;
	std::size_t lineStart_ = 0;
};
