"""Compressed copies of the site's files, and the program's built-in pictures compressed.

Usage: precompress.py FOLDER           writes FILE.br and FILE.gz beside each file under FOLDER, for a
                                       server to send by Accept-Encoding
       precompress.py --embed TO ROOT FILE...
                                       writes TO, a C++ source that builds the files into the program as
                                       they are, each named by its path under ROOT (the site's compression
                                       of the program takes them smaller than zlib would, and the program
                                       has nothing to inflate at start)

A file is compressed again only when it is newer than its copies; a copy that saves less than a twentieth
is not kept (the font and the icon are compressed already), so the server sends the file itself.
"""
import gzip
import os
import sys

import brotli

kSuffixes = ('.br', '.gz')


def compress(data, suffix):
    if suffix == '.br':
        return brotli.compress(data, quality=11)
    # No name and no time in the header: the same file compresses to the same bytes.
    return gzip.compress(data, compresslevel=9, mtime=0)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + '.part', 'wb') as f:
        f.write(data)
    os.replace(path + '.part', path)


def precompress(folder):
    for top, _, names in os.walk(folder):
        for name in sorted(names):
            path = os.path.join(top, name)
            if name.endswith(kSuffixes):
                # A copy whose file has gone goes too.
                if not os.path.exists(path[:-3]):
                    os.remove(path)
                continue
            if os.path.islink(path) or name.endswith('.part'):
                continue
            stamp = os.stat(path).st_mtime_ns
            data = None
            for suffix in kSuffixes:
                target = path + suffix
                if os.path.exists(target) and os.stat(target).st_mtime_ns >= stamp:
                    continue
                if data is None:
                    with open(path, 'rb') as f:
                        data = f.read()
                packed = compress(data, suffix)
                if len(packed) <= len(data) * 19 // 20:
                    write(target, packed)
                elif os.path.exists(target):
                    os.remove(target)


def embed(target, root, files):
    lines = ['// Written by tools/site/precompress.py: the pictures built into the program.',
             '#include "webfrontend.h"', '', 'namespace vcl::web {', '']
    entries = []
    for number, path in enumerate(files):
        with open(path, 'rb') as f:
            packed = f.read()
        name = os.path.relpath(path, root).replace(os.sep, '/')
        lines.append(f'static const unsigned char kFile{number}[] = {{')
        for at in range(0, len(packed), 24):
            lines.append('    ' + ','.join(str(b) for b in packed[at:at + 24]) + ',')
        lines.append('};')
        entries.append(f'    {{"{name}", kFile{number}, sizeof kFile{number}}},')
    lines += ['', 'const EmbeddedFile kEmbeddedFiles[] = {', *entries, '};',
              f'const std::size_t kEmbeddedFileCount = {len(entries)};', '', '} // namespace vcl::web', '']
    write(target, '\n'.join(lines).encode())


def main(args):
    if args[0] == '--embed':
        embed(args[1], args[2], args[3:])
    else:
        precompress(args[0])


if __name__ == '__main__':
    main(sys.argv[1:])
