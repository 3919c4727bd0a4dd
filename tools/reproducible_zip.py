#!/usr/bin/env python3
"""Writes a zip archive of a folder that depends only on the files' names, contents and modes.

    tools/reproducible_zip.py <archive.zip> <folder to put in it>

Entries are sorted by name, every entry carries the time of SOURCE_DATE_EPOCH (UTC; zip keeps
even seconds only) and the mode 755 for folders and programs, 644 for everything else. The
archive holds the folder itself, under its own name.
"""

import os
import sys
import time
import zipfile


def entry(name, date_time, mode):
    info = zipfile.ZipInfo(name, date_time)
    info.create_system = 3  # Unix: the external attributes carry the mode
    info.external_attr = mode << 16
    if name.endswith("/"):
        info.external_attr |= 0x10  # MS-DOS directory flag
    else:
        info.compress_type = zipfile.ZIP_DEFLATED
    return info


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: reproducible_zip.py <archive.zip> <folder>")
    archive, folder = sys.argv[1], os.path.abspath(sys.argv[2])

    epoch = int(os.environ["SOURCE_DATE_EPOCH"])
    date_time = time.gmtime(max(epoch, 315532800))[:6]  # zip times start in 1980

    parent = os.path.dirname(folder)
    names = []
    for root, dirs, files in os.walk(folder):
        names.append(os.path.relpath(root, parent) + "/")
        names.extend(os.path.relpath(os.path.join(root, f), parent) for f in files)

    with zipfile.ZipFile(archive, "w", compresslevel=9) as zip_file:
        for name in sorted(names):
            path = os.path.join(parent, name)
            if name.endswith("/"):
                zip_file.writestr(entry(name, date_time, 0o40755), b"")
            else:
                mode = 0o100755 if os.access(path, os.X_OK) else 0o100644
                with open(path, "rb") as f:
                    zip_file.writestr(entry(name, date_time, mode), f.read())


if __name__ == "__main__":
    main()
