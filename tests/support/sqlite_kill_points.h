#pragma once
// Kill points inside SQLite: a file system layered over the default one that reaches a kill
// point (see kill_harness.h) before each write and each flush of a database, journal or
// write-ahead log, and is made the default. Meant for the child of RunKilledAt, so that a test
// can kill a store at each of its disk steps in turn.

#include <sqlite3.h>

#include "support/kill_harness.h"

namespace tavo::test {

namespace sqlite_kill_detail {

struct File {
  sqlite3_file base;
  sqlite3_file* real;  // the default file system's file, right after this one
};

inline sqlite3_vfs*& Real() {
  static sqlite3_vfs* real = nullptr;
  return real;
}

inline sqlite3_file* RealOf(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

inline const sqlite3_io_methods* Methods() {
  static const sqlite3_io_methods methods = [] {
    sqlite3_io_methods m{};
    m.iVersion = 3;
    m.xClose = [](sqlite3_file* f) { return RealOf(f)->pMethods->xClose(RealOf(f)); };
    m.xRead = [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
      return RealOf(f)->pMethods->xRead(RealOf(f), out, n, at);
    };
    m.xWrite = [](sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
      KillPoint();
      return RealOf(f)->pMethods->xWrite(RealOf(f), in, n, at);
    };
    m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
      KillPoint();
      return RealOf(f)->pMethods->xTruncate(RealOf(f), size);
    };
    m.xSync = [](sqlite3_file* f, int flags) {
      KillPoint();
      return RealOf(f)->pMethods->xSync(RealOf(f), flags);
    };
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return RealOf(f)->pMethods->xFileSize(RealOf(f), size); };
    m.xLock = [](sqlite3_file* f, int lock) { return RealOf(f)->pMethods->xLock(RealOf(f), lock); };
    m.xUnlock = [](sqlite3_file* f, int lock) { return RealOf(f)->pMethods->xUnlock(RealOf(f), lock); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
      return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), out);
    };
    m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
      return RealOf(f)->pMethods->xFileControl(RealOf(f), op, arg);
    };
    m.xSectorSize = [](sqlite3_file* f) { return RealOf(f)->pMethods->xSectorSize(RealOf(f)); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) { return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f)); };
    m.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
      return RealOf(f)->pMethods->xShmMap(RealOf(f), region, size, extend, out);
    };
    m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
      return RealOf(f)->pMethods->xShmLock(RealOf(f), offset, n, flags);
    };
    m.xShmBarrier = [](sqlite3_file* f) { RealOf(f)->pMethods->xShmBarrier(RealOf(f)); };
    m.xShmUnmap = [](sqlite3_file* f, int remove) { return RealOf(f)->pMethods->xShmUnmap(RealOf(f), remove); };
    m.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
      return RealOf(f)->pMethods->xFetch(RealOf(f), at, n, out);
    };
    m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* page) {
      return RealOf(f)->pMethods->xUnfetch(RealOf(f), at, page);
    };
    return m;
  }();
  return &methods;
}

inline int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* layered = reinterpret_cast<File*>(file);
  layered->real = reinterpret_cast<sqlite3_file*>(layered + 1);
  const int result = Real()->xOpen(Real(), name, layered->real, flags, outFlags);
  // A file the default system could not open has no methods, and neither has this one.
  layered->base.pMethods = layered->real->pMethods ? Methods() : nullptr;
  return result;
}

}  // namespace sqlite_kill_detail

// Makes every SQLite database opened from now on reach a kill point before each write,
// truncation and flush of its files.
inline void UseSqliteKillPoints() {
  namespace d = sqlite_kill_detail;
  static sqlite3_vfs layered = [] {
    d::Real() = sqlite3_vfs_find(nullptr);
    sqlite3_vfs v = *d::Real();
    v.szOsFile = static_cast<int>(sizeof(d::File)) + d::Real()->szOsFile;
    v.zName = "tavo-kill-points";
    v.pAppData = nullptr;
    v.xOpen = d::Open;
    v.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) {
      KillPoint();
      return d::Real()->xDelete(d::Real(), name, syncDir);
    };
    v.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
      return d::Real()->xAccess(d::Real(), name, flags, out);
    };
    v.xFullPathname = [](sqlite3_vfs*, const char* name, int n, char* out) {
      return d::Real()->xFullPathname(d::Real(), name, n, out);
    };
    return v;
  }();
  sqlite3_vfs_register(&layered, 1);
}

}  // namespace tavo::test
