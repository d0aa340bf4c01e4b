#!/usr/bin/env python3
"""Makes the demo plant's GRF graphics (db/demo/25-grf.sql): small monochrome
pictures drawn from a 5x7 dot font, as the Zebra download-graphic command
~DGR:NAME.GRF,total bytes,bytes per row,hex data. Run it and keep its output:
    python3 db/demo/grf/gerar_grf.py > db/demo/25-grf.sql
"""

FONT = {
    'A': ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    'B': ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    'D': ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    'E': ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    'F': ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    'I': ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    'N': ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    'O': ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    'P': ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    'R': ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    'S': ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    'T': ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    'V': ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    'X': ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    '0': ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    '4': ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    '5': ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    '7': ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    ' ': ["00000"] * 7,
}


def blank(w, h):
    return [[0] * w for _ in range(h)]


def text(img, s, x, y, scale):
    for ch in s:
        for r, row in enumerate(FONT[ch]):
            for c, bit in enumerate(row):
                if bit == '1':
                    for dy in range(scale):
                        for dx in range(scale):
                            img[y + r * scale + dy][x + c * scale + dx] = 1
        x += 6 * scale


def frame(img, t):
    h, w = len(img), len(img[0])
    for y in range(h):
        for x in range(w):
            if x < t or y < t or x >= w - t or y >= h - t:
                img[y][x] = 1


def text_width(s, scale):
    return (6 * len(s) - 1) * scale


def label(lines, w, h):
    """Lines of (text, scale), centred, in a frame two dots thick."""
    img = blank(w, h)
    frame(img, 2)
    total = sum(7 * s for _, s in lines) + 4 * (len(lines) - 1)
    y = (h - total) // 2
    for s, scale in lines:
        text(img, s, (w - text_width(s, scale)) // 2, y, scale)
        y += 7 * scale + 4
    return img


def grf(name, img):
    w = len(img[0])
    per_row = (w + 7) // 8
    data = []
    for row in img:
        bits = row + [0] * (per_row * 8 - w)
        for i in range(per_row):
            byte = 0
            for b in bits[i * 8:(i + 1) * 8]:
                byte = byte * 2 + b
            data.append('%02X' % byte)
    total = per_row * len(img)
    return '~DGR:%s,%05d,%03d,%s' % (name, total, per_row, ''.join(data))


PACKAGES = [
    # id, description, layouts that need it, files
    (1, 'LOGOTIPO SIF', [2], [(1, 'SIFLOGO.GRF', label([('SIF', 4), ('4507', 2)], 120, 64))]),
    (2, 'SELOS ENTRADA DESOSSA', [1], [
        (2, 'BOVINO.GRF', label([('BOVINO', 2)], 96, 32)),
        (3, 'RESFRIADO.GRF', label([('RESFRIADO', 2)], 128, 32)),
    ]),
    (3, 'SELOS EXPORTACAO', [], [(4, 'EXPORT.GRF', label([('EXPORT', 3)], 128, 40))]),
]

print('-- Demo GRF graphics packages: Zebra download-graphic commands (~DG) of small')
print('-- monochrome pictures, made by db/demo/grf/gerar_grf.py. Package 1 goes with the')
print('-- box layout (2), package 2 with the line\'s entry layout (1); package 3 with none.')
for pid, desc, layouts, files in PACKAGES:
    print("insert into kevra_pcp.pacote_grf (id_pacote_grf, descricao) values (%d, '%s');" % (pid, desc))
    for fid, name, img in files:
        print("insert into kevra_pcp.arquivos_grf (id_arquivos_grf, id_pacote_grf, nome_arquivo, arquivo) values")
        print("(%d, %d, '%s', '%s' || chr(13) || chr(10));" % (fid, pid, name, grf(name, img)))
    for lid in layouts:
        print("insert into kevra_ven.layout_exp_grf (id_layout_exp, id_pacote_grf) values (%d, %d);" % (lid, pid))
