#pragma once

#include <csignal>
#include <sys/resource.h>

// A disk that fills up after `ruimte` bytes of a file, without mounting anything (root may not
// mount in every test machine, and root ignores read-only permissions): the largest file size
// this process may write. A write past it fails with an error, as on a full disk, instead of
// ending the process. In a child process, set it through QProcess's child process modifier.
namespace VolleSchijf {

inline void beperk(rlim_t ruimte)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit grens{};
    getrlimit(RLIMIT_FSIZE, &grens);
    grens.rlim_cur = ruimte;
    setrlimit(RLIMIT_FSIZE, &grens);
}

// For the length of a scope in this process.
class Zolang
{
public:
    explicit Zolang(rlim_t ruimte)
    {
        getrlimit(RLIMIT_FSIZE, &m_oud);
        beperk(ruimte);
    }
    ~Zolang() { setrlimit(RLIMIT_FSIZE, &m_oud); }
    Zolang(const Zolang &) = delete;
    Zolang &operator=(const Zolang &) = delete;

private:
    rlimit m_oud{};
};

} // namespace VolleSchijf
