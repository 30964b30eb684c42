"""Zips a folder so that the same files always give the same bytes: the entries in name
order, each with the time of SOURCE_DATE_EPOCH (at the earliest 1980, the first that a zip
can hold), mode 0644 or, for a folder, 0755, and no extra fields.

Usage: python3 deterministic_zip.py FOLDER OUTPUT.zip     (FOLDER's contents at the top)
"""

import os
import sys
import time
import zipfile

ZIP_EPOCH = 315532800  # 1980-01-01 00:00:00 UTC


def main(folder, output):
    stamp = time.gmtime(max(int(os.environ.get("SOURCE_DATE_EPOCH", ZIP_EPOCH)), ZIP_EPOCH))
    entries = []
    for top, folders, files in os.walk(folder):
        folders.sort()
        relative = os.path.relpath(top, folder)
        if relative != ".":
            entries.append((relative.replace(os.sep, "/") + "/", None))
        entries += [(os.path.join(relative, f).replace(os.sep, "/").removeprefix("./"),
                     os.path.join(top, f)) for f in sorted(files)]
    with zipfile.ZipFile(output, "w") as archive:
        for name, path in sorted(entries):
            info = zipfile.ZipInfo(name, date_time=stamp[:6])
            info.create_system = 3  # Unix, so that the modes below count
            if path is None:
                info.external_attr = (0o40755 << 16) | 0x10
                archive.writestr(info, b"")
            else:
                info.external_attr = 0o100644 << 16
                info.compress_type = zipfile.ZIP_DEFLATED
                with open(path, "rb") as source:
                    archive.writestr(info, source.read(), compresslevel=9)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
