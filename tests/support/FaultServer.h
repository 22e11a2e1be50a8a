#pragma once
// Runs tests/e2e/faultserver.py for one test fixture: a loopback server whose every path is a fault.
#include "content/HttpGet.h"

#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string>

#include <poll.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <sys/wait.h>
#include <unistd.h>

class FaultServer
{
public:
    FaultServer()
    {
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0)
            throw std::runtime_error("pipe");
        const std::string script = ScriptPath();
        pid = fork();
        if (pid == 0)
        {
            dup2(toChild[0], STDIN_FILENO);
            dup2(fromChild[1], STDOUT_FILENO);
            close(toChild[1]);
            close(fromChild[0]);
            execlp("python3", "python3", script.c_str(), "--exit-on-stdin-eof", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        stdinOfChild = toChild[1];
        port = ReadPort(fromChild[0]);
        close(fromChild[0]);
        if (port <= 0)
            throw std::runtime_error("fault server did not start");
    }

    ~FaultServer()
    {
        close(stdinOfChild);
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }

    std::string Url(const std::string& path) const { return Base() + path; }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

    // How many requests `path` (with its leading slash) has had.
    int Hits(const std::string& path) const
    {
        HttpCancel cancel;
        const HttpReply reply = HttpGet(Url("hits?path=" + path), HttpLimits{}, cancel);
        return reply.ok ? std::stoi(reply.body) : -1;
    }

    // The request target of `path`'s latest request, as it came on the request line.
    std::string LastTarget(const std::string& path) const
    {
        HttpCancel cancel;
        return HttpGet(Url("target?path=" + path), HttpLimits{}, cancel).body;
    }

    // From now on `path` (with its leading slash, e.g. "/version.xml") answers with `fault` (a fault's
    // path without its slash, e.g. "deepnest", "flaky/2/version").
    bool Route(const std::string& path, const std::string& fault) const
    {
        HttpCancel cancel;
        return HttpGet(Url("route?path=" + path + "&fault=" + fault), HttpLimits{}, cancel).ok;
    }

    // A loopback URL where nothing listens: connections are refused.
    static std::string RefusingUrl()
    {
        const int probe = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        close(probe);
        return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    }

    int port = 0;

private:
    static std::string ScriptPath()
    {
        std::string here = __FILE__;
        return here.substr(0, here.rfind('/')) + "/../e2e/faultserver.py";
    }

    static int ReadPort(int fd)
    {
        std::string line;
        pollfd watch{fd, POLLIN, 0};
        while (line.find('\n') == std::string::npos && poll(&watch, 1, 15000) > 0)
        {
            char c;
            if (read(fd, &c, 1) != 1)
                break;
            line += c;
        }
        int found = 0;
        return std::sscanf(line.c_str(), "PORT %d", &found) == 1 ? found : 0;
    }

    pid_t pid = -1;
    int stdinOfChild = -1;
};
