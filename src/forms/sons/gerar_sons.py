#!/usr/bin/env python3
"""Writes the two sounds the message dialogs play: Ok.wav (one short high
tone) and Erro.wav (two low tones). 8 kHz, 8-bit mono PCM, a few kilobytes
each. Run it from this folder to regenerate them."""
import math
import struct
import wave

TAXA = 8000


def tom(frequencia, segundos, volume=0.6):
    n = int(TAXA * segundos)
    amostras = []
    for i in range(n):
        # Short fades at both ends so the tone does not click.
        envelope = min(1.0, i / 200, (n - i) / 200)
        v = math.sin(2 * math.pi * frequencia * i / TAXA) * volume * envelope
        amostras.append(int(128 + 127 * v))
    return amostras


def silencio(segundos):
    return [128] * int(TAXA * segundos)


def gravar(nome, amostras):
    with wave.open(nome, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(TAXA)
        w.writeframes(struct.pack("%dB" % len(amostras), *amostras))


gravar("Ok.wav", tom(1320, 0.15))
gravar("Erro.wav", tom(330, 0.22) + silencio(0.06) + tom(247, 0.30))
