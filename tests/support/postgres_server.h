#pragma once
// A PostgreSQL server of a test's own: a fresh cluster in a temporary directory (made and run
// by the postgres user when the tests run as root, since the server refuses root), listening
// on a Unix socket in that directory and on a free loopback port, with a superuser "owner"
// and a database "tavo". Stopped and removed when the object goes; a directory left by a
// killed test run is named in the file $TAVO_PG_REGISTRY for the suite's cleanup step.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace tavo::test {

// Where the server's programs (initdb, pg_ctl) are: $TAVO_PG_BINDIR when set, else Debian's
// /usr/lib/postgresql/<version>/bin of the newest version installed (Debian keeps them off
// PATH), else the directory of an initdb on PATH.
inline std::filesystem::path PostgresBinDir() {
  namespace fs = std::filesystem;
  if (const char* dir = std::getenv("TAVO_PG_BINDIR"); dir && *dir) return dir;
  std::error_code ec;
  fs::path newest;
  int newestVersion = -1;
  for (const fs::directory_entry& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    if (const int version = std::stoi(name); version > newestVersion && fs::exists(entry.path() / "bin/initdb", ec)) {
      newestVersion = version;
      newest = entry.path() / "bin";
    }
  }
  if (!newest.empty()) return newest;
  if (const char* path = std::getenv("PATH")) {
    std::string dirs = path;
    for (std::size_t start = 0; start <= dirs.size();) {
      const std::size_t end = std::min(dirs.find(':', start), dirs.size());
      const fs::path dir = dirs.substr(start, end - start);
      if (!dir.empty() && fs::exists(dir / "initdb", ec)) return dir;
      start = end + 1;
    }
  }
  throw std::runtime_error("no PostgreSQL server programs (initdb) found: install the package postgresql, "
                           "or set TAVO_PG_BINDIR");
}

// A loopback TCP port nobody listens on now.
inline int FreeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

// Runs `args` (as the postgres user when this process is root); its exit status.
inline int RunAsServerUser(std::vector<std::string> args, const std::filesystem::path& output = "/dev/null") {
  if (geteuid() == 0) args.insert(args.begin(), {"runuser", "-u", "postgres", "--"});
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  int status = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class PostgresServer {
 public:
  static constexpr const char* kOwner = "owner";
  static constexpr const char* kOwnerPassword = "owner-word";

  PostgresServer() : bin_(PostgresBinDir()), port_(FreeLoopbackPort()) {
    std::random_device random;
    dir_ = std::filesystem::temp_directory_path() / ("tavo-pg-" + std::to_string(random()));
    std::filesystem::create_directories(dir_);
    if (const char* registry = std::getenv("TAVO_PG_REGISTRY")) std::ofstream(registry, std::ios::app) << dir_.string() << "\n";
    try {
      create();
    } catch (...) {
      remove();  // the destructor does not run for an object that was never made
      throw;
    }
  }

  ~PostgresServer() { remove(); }
  PostgresServer(const PostgresServer&) = delete;
  PostgresServer& operator=(const PostgresServer&) = delete;

  void start() {
    const std::string options = "-k " + dir_.string() + " -p " + std::to_string(port_) +
                                " -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=40";
    if (RunAsServerUser({bin("pg_ctl"), "-D", data(), "-l", log(), "-o", options, "-w", "start"}, tools()) != 0)
      throw std::runtime_error("the test server did not start: " + tail(log()));
  }
  // Stops the server as its owner would in a hurry: sessions are ended, what was not committed is lost.
  void stop() { RunAsServerUser({bin("pg_ctl"), "-D", data(), "-m", "fast", "-w", "stop"}, tools()); }

  int port() const { return port_; }
  const std::filesystem::path& dir() const { return dir_; }
  // The address of database `database` for `user` over TCP on port `port` (default: the server's).
  std::string url(const std::string& user, int port = 0, const std::string& database = "tavo") const {
    return "postgresql://" + user + "@127.0.0.1:" + std::to_string(port ? port : port_) + "/" + database;
  }

 private:
  void create() {
    if (geteuid() == 0) {
      const passwd* user = getpwnam("postgres");
      if (!user || chown(dir_.c_str(), user->pw_uid, user->pw_gid) != 0)
        throw std::runtime_error("the postgres user cannot own " + dir_.string());
    }
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
    std::ofstream(dir_ / "pw") << kOwnerPassword << "\n";
    chmodForServer(dir_ / "pw");
    if (RunAsServerUser({bin("initdb"), "-D", data(), "-U", kOwner, "--pwfile", (dir_ / "pw").string(),
                         "--auth=scram-sha-256", "--no-sync", "--no-locale", "-E", "UTF8", "--no-instructions"},
                        tools()) != 0)
      throw std::runtime_error("initdb failed: " + tail(tools()));
    start();
  }
  // Stops the server, if it runs, and removes its directory.
  void remove() {
    std::error_code ec;
    if (std::filesystem::exists(dir_ / "data" / "postmaster.pid", ec))
      RunAsServerUser({bin("pg_ctl"), "-D", data(), "-m", "immediate", "-w", "stop"}, tools());
    std::filesystem::remove_all(dir_, ec);
  }
  // The end of a log file, for a message: the directory holding it is removed.
  static std::string tail(const std::string& file) {
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.size() > 2000 ? text.substr(text.size() - 2000) : text;
  }
  std::string bin(const char* program) const { return (bin_ / program).string(); }
  std::string data() const { return (dir_ / "data").string(); }
  std::string log() const { return (dir_ / "server.log").string(); }  // written by the server
  std::string tools() const { return (dir_ / "tools.log").string(); }  // what initdb and pg_ctl said
  static void chmodForServer(const std::filesystem::path& file) {
    if (geteuid() != 0) return;
    if (const passwd* user = getpwnam("postgres")) {
      if (chown(file.c_str(), user->pw_uid, user->pw_gid) != 0) throw std::runtime_error("chown " + file.string());
    }
  }

  std::filesystem::path bin_;
  int port_;
  std::filesystem::path dir_;
};

}  // namespace tavo::test
