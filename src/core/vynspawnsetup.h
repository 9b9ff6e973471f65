#pragma once

#include <QtGlobal>

#ifdef Q_OS_UNIX

#include <spawn.h>

// posix_spawn's file actions and attributes, set up for a scope and destroyed with it.
struct VynSpawnSetup
{
    VynSpawnSetup()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~VynSpawnSetup()
    {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    VynSpawnSetup(const VynSpawnSetup&) = delete;
    VynSpawnSetup& operator=(const VynSpawnSetup&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

#endif
