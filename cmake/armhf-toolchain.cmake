# Cross-builds for 32-bit ARM on Debian, against the :armhf packages, and runs the tests under qemu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm)

# The :armhf packages share the machine's root with the build machine's own. Left alone, pkg-config names the
# build machine's libraries and the find modules link those. So pkg-config reads only the armhf .pc files, whatever
# the caller's environment holds (an empty value clears it), and no search looks in the build machine's folders.
cmake_host_system_information(RESULT host_processor QUERY OS_PLATFORM)
set(host_libraries /usr/lib/${host_processor}-linux-gnu)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
list(APPEND CMAKE_IGNORE_PATH ${host_libraries} ${host_libraries}/pkgconfig)

# moc, rcc and the QML tools are the build machine's.
set(QT_HOST_PATH /usr CACHE PATH "")
set(QT_HOST_PATH_CMAKE_DIR ${host_libraries}/cmake CACHE PATH "")
