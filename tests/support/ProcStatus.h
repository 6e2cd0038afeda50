// Figures of this process from /proc/self/status (Linux).
#pragma once

#include <fstream>
#include <string>

// A "Vm..." line's value in MB (VmRSS: now, VmHWM: the peak); 0 when missing.
inline double ProcStatusMb(const char* field)
{
	std::ifstream     status("/proc/self/status");
	const std::string key = std::string(field) + ":";
	std::string       line;
	while (std::getline(status, line))
		if (line.rfind(key, 0) == 0)
			return std::stod(line.substr(key.size())) / 1024.0;
	return 0.0;
}
