-- The station's reader may also be a network reader: a fixed-mount barcode reader that is a
-- TCP server sending each code between the reader's start and end texts.
comment on column kevra_pcp.parametro_balanca.tipo_leitor is
  '"S" leitor serial; "L" leitor que digita no campo de código; "I" leitor de rede (TCP), no endereço de PORTA_LEITOR.';
comment on column kevra_pcp.parametro_balanca.porta_leitor is
  'Porta do leitor serial ("COM3", "/dev/ttyUSB0") ou, no leitor de rede, "host:porta" ("10.0.0.7:51236", "[fd00::7]:51236").';
