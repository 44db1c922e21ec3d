# Writes the licence texts the About dialog lists into <build>/3rdpartylicences, one file per
# library the client links and per source of the pictures it ships. The texts come from the
# copyright files of the Debian packages scripts/install-deps installs, so they always match the
# versions the client was built against.
function(quelm_write_licences Folder)
  file(REMOVE_RECURSE "${Folder}")
  file(MAKE_DIRECTORY "${Folder}")
  set(entries
    "boost|Boost 1.74 (containers), Boost Software License 1.0|/usr/share/doc/libboost-dev/copyright"
    "cryptopp|Crypto++ 8.7 (RSA, XTEA, SHA-256), Boost Software License 1.0|/usr/share/doc/libcrypto++-dev/copyright"
    "dejavu-fonts|DejaVu fonts (the text of the interface pictures and the stand-in for Verdana)|/usr/share/doc/fonts-dejavu-core/copyright"
    "easyloggingpp|easylogging++ 9.97 (the log file), MIT licence|/usr/share/doc/libeasyloggingpp-dev/copyright"
    "liblzma|liblzma from XZ Utils (LZMA codec)|/usr/share/doc/liblzma-dev/copyright"
    "noto-color-emoji|Noto Color Emoji (the interface pictures are drawn from this font), SIL Open Font License 1.1|/usr/share/doc/fonts-noto-color-emoji/copyright"
    "protobuf|Protocol Buffers 3.21, BSD 3-clause licence|/usr/share/doc/libprotobuf-dev/copyright"
    "qt5|Qt 5.15 (Core, Gui, Widgets, Network, Concurrent, Qml, Quick, Quick Controls, Graphical Effects), GNU LGPL version 3, copyright The Qt Company Ltd. and other contributors. The full texts of the GNU LGPL 3 and of the GNU GPL 3 it builds on follow.|/usr/share/common-licenses/LGPL-3|/usr/share/common-licenses/GPL-3")
  foreach(entry IN LISTS entries)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 name)
    list(GET fields 1 heading)
    list(SUBLIST fields 2 -1 sources)
    set(text "${heading}\n\n")
    foreach(source IN LISTS sources)
      if(NOT EXISTS "${source}")
        message(FATAL_ERROR "licence text ${source} is missing: run scripts/install-deps")
      endif()
      file(READ "${source}" body)
      string(APPEND text "${body}\n")
    endforeach()
    file(WRITE "${Folder}/${name}.txt" "${text}")
  endforeach()
endfunction()
