#pragma once

#include "PortSystem.h"

/// The platform's test-open of a port, as PortSystem::Live uses it: opens it for reading and
/// writing without becoming its controlling terminal and closes it again, telling permission,
/// exclusive use by another program and a vanished device apart.
PortOpenResult TryOpenPort(const QString &path);
