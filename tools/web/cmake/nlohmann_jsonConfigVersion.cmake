# The version is that of Debian 12's nlohmann-json3-dev, whose headers the build uses.
set(PACKAGE_VERSION 3.11.2)
set(PACKAGE_VERSION_COMPATIBLE TRUE)
