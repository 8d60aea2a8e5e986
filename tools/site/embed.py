"""The program's built-in pictures as a C++ source, each named by its path under a folder.

Usage: embed.py TO ROOT FILE...   writes TO, which defines vcl::web::kEmbeddedFiles (platform/web/webfrontend.h)

The files go in as they are: the site's compression of the program takes them smaller than zlib would, and
the program has nothing to inflate at start.
"""
import os
import sys


def embed(target, root, files):
    lines = ['// Written by tools/site/embed.py: the pictures built into the program.',
             '#include "webfrontend.h"', '', 'namespace vcl::web {', '']
    entries = []
    for number, path in enumerate(files):
        with open(path, 'rb') as f:
            data = f.read()
        name = os.path.relpath(path, root).replace(os.sep, '/')
        lines.append(f'static const unsigned char kFile{number}[] = {{')
        for at in range(0, len(data), 24):
            lines.append('    ' + ','.join(str(b) for b in data[at:at + 24]) + ',')
        lines.append('};')
        entries.append(f'    {{"{name}", kFile{number}, sizeof kFile{number}}},')
    lines += ['', 'const EmbeddedFile kEmbeddedFiles[] = {', *entries, '};',
              f'const std::size_t kEmbeddedFileCount = {len(entries)};', '', '} // namespace vcl::web', '']
    # Written whole or not at all, so that a stopped build never compiles half a file.
    with open(target + '.part', 'w') as f:
        f.write('\n'.join(lines))
    os.replace(target + '.part', target)


if __name__ == '__main__':
    embed(sys.argv[1], sys.argv[2], sys.argv[3:])
