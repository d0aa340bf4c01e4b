-- Raw material to read at the station ("Leitor"): boxes in stock with their
-- printed labels (code = box number: 8-digit sequence + factory code 001), a
-- hook with three boxes hung on it (hook label "G1"), an expired box and a
-- box of another establishment (SIF). README "Reading labels" lists them.
insert into kevra_pcp.gancheira (id_gancheira, sequencial_produto, data_criacao, usuario_criacao) values
(1, 9, current_date - 1, 'OPERADOR');
insert into kevra_pcp.lote_entrada
  (id_lote_entrada, numero_caixa, sequencial_produto, peso, tara_total, tara_caixa, tara_embalagem, tipo_embalagem,
   quantidade, id_gancheira, tipo_movimento, especie_movimento, origem, producao, desossa, quarteio, expedido, liberado,
   cancelado, data_producao, data_validade, data_abate, data_etiqueta, data_impressa,
   numero_lote, id_parametro_lote, codigo_sif, sexo, codigo_almoxarifado, id_endereco_almoxarifado, id_camara,
   id_linha_producao, nome_terminal, usuario_criacao) values
(9, '00000009001', 9, 94.810, 1.200, 0, 0, 1, 1, null, 12, 'QUA', 'Q', 1, 0, 1, 0, 1, 0, current_date - 1, current_date + (9), current_date - 1, current_date - 1, current_date - 1, 100, 1, '4507', 'M', 3, 3, 2, 1, 'QUARTEIO01', 'OPERADOR'),
(10, '00000010001', 9, 96.020, 1.200, 0, 0, 1, 1, null, 12, 'QUA', 'Q', 1, 0, 1, 0, 1, 0, current_date - 1, current_date + (9), current_date - 1, current_date - 1, current_date - 1, 100, 1, '4507', 'M', 3, 3, 2, 1, 'QUARTEIO01', 'OPERADOR'),
(11, '00000011001', 9, 95.640, 1.200, 0, 0, 1, 1, null, 12, 'QUA', 'Q', 1, 0, 1, 0, 1, 0, current_date - 1, current_date + (9), current_date - 1, current_date - 1, current_date - 1, 100, 1, '4507', 'M', 3, 3, 2, 1, 'QUARTEIO01', 'OPERADOR'),
(12, '00000012001', 9, 97.330, 1.200, 0, 0, 1, 1, null, 12, 'QUA', 'Q', 1, 0, 1, 0, 1, 0, current_date - 1, current_date + (9), current_date - 1, current_date - 1, current_date - 1, 100, 1, '4507', 'M', 3, 3, 2, 1, 'QUARTEIO01', 'OPERADOR'),
(13, '00000013001', 9, 93.950, 1.200, 0, 0, 1, 1, null, 12, 'QUA', 'Q', 1, 0, 1, 0, 1, 0, current_date - 1, current_date + (9), current_date - 1, current_date - 1, current_date - 1, 100, 1, '4507', 'M', 3, 3, 2, 1, 'QUARTEIO01', 'OPERADOR'),
(14, '00000014001', 9, 95.100, 1.200, 0, 0, 1, 1, null, 12, 'QUA', 'Q', 1, 0, 1, 0, 1, 0, current_date - 1, current_date + (9), current_date - 1, current_date - 1, current_date - 1, 100, 1, '4507', 'M', 3, 3, 2, 1, 'QUARTEIO01', 'OPERADOR'),
(15, '00000015001', 10, 105.420, 1.200, 0, 0, 1, 1, null, 12, 'QUA', 'Q', 1, 0, 1, 0, 1, 0, current_date - 1, current_date + (9), current_date - 1, current_date - 1, current_date - 1, 100, 1, '4507', 'M', 3, 3, 2, 1, 'QUARTEIO01', 'OPERADOR'),
(16, '00000016001', 10, 104.080, 1.200, 0, 0, 1, 1, null, 12, 'QUA', 'Q', 1, 0, 1, 0, 1, 0, current_date - 1, current_date + (9), current_date - 1, current_date - 1, current_date - 1, 100, 1, '4507', 'M', 3, 3, 2, 1, 'QUARTEIO01', 'OPERADOR'),
(17, '00000017001', 9, 31.250, 1.200, 0, 0, 1, 1, 1, 12, 'QUA', 'Q', 1, 0, 1, 0, 1, 0, current_date - 1, current_date + (9), current_date - 1, current_date - 1, current_date - 1, 100, 1, '4507', 'M', 3, 3, 2, 1, 'QUARTEIO01', 'OPERADOR'),
(18, '00000018001', 9, 29.870, 1.200, 0, 0, 1, 1, 1, 12, 'QUA', 'Q', 1, 0, 1, 0, 1, 0, current_date - 1, current_date + (9), current_date - 1, current_date - 1, current_date - 1, 100, 1, '4507', 'M', 3, 3, 2, 1, 'QUARTEIO01', 'OPERADOR'),
(19, '00000019001', 9, 30.640, 1.200, 0, 0, 1, 1, 1, 12, 'QUA', 'Q', 1, 0, 1, 0, 1, 0, current_date - 1, current_date + (9), current_date - 1, current_date - 1, current_date - 1, 100, 1, '4507', 'M', 3, 3, 2, 1, 'QUARTEIO01', 'OPERADOR'),
(20, '00000020001', 9, 94.200, 1.200, 0, 0, 1, 1, null, 12, 'QUA', 'Q', 1, 0, 1, 0, 1, 0, current_date - 1, current_date + (-1), current_date - 1, current_date - 1, current_date - 1, 100, 1, '4507', 'M', 3, 3, 2, 1, 'QUARTEIO01', 'OPERADOR'),
(21, '00000021001', 9, 96.700, 1.200, 0, 0, 1, 1, null, 12, 'QUA', 'Q', 1, 0, 1, 0, 1, 0, current_date - 1, current_date + (9), current_date - 1, current_date - 1, current_date - 1, 100, 1, '9999', 'M', 3, 3, 2, 1, 'QUARTEIO01', 'OPERADOR');
insert into kevra_pcp.lote_entrada_lote_abate (id_lote_entrada_lote_abate, id_lote_entrada, id_lote_abate, quantidade_peca) values
(9, 9, 1, 1), (10, 10, 1, 1), (11, 11, 1, 1), (12, 12, 1, 1), (13, 13, 1, 1), (14, 14, 1, 1), (15, 15, 1, 1), (16, 16, 1, 1), (17, 17, 1, 1), (18, 18, 1, 1), (19, 19, 1, 1), (20, 20, 1, 1), (21, 21, 1, 1);
insert into kevra_pcp.quarteio
  (id_quarteio, id_registro_abate, id_carcaca_pesagem, banda, tipo_peca, sequencial_produto, codigo_almoxarifado,
   id_endereco_almoxarifado, data_movimentacao, peso, tara, usuario_criacao, id_linha_producao, forma_pesagem, origem,
   nome_terminal, id_lote_entrada) values
(9, 3, 5003, 1, 1, 9, 3, 3, current_date - 1, 94.810, 1.200, 'OPERADOR', 1, 'Q', 'H', 'QUARTEIO01', 9),
(10, 3, 5003, 2, 1, 9, 3, 3, current_date - 1, 96.020, 1.200, 'OPERADOR', 1, 'Q', 'H', 'QUARTEIO01', 10),
(11, 4, 5004, 2, 1, 9, 3, 3, current_date - 1, 95.640, 1.200, 'OPERADOR', 1, 'Q', 'H', 'QUARTEIO01', 11),
(12, 1, 5001, 1, 1, 9, 3, 3, current_date - 1, 97.330, 1.200, 'OPERADOR', 1, 'Q', 'H', 'QUARTEIO01', 12),
(13, 2, 5002, 1, 1, 9, 3, 3, current_date - 1, 93.950, 1.200, 'OPERADOR', 1, 'Q', 'H', 'QUARTEIO01', 13),
(14, 2, 5002, 2, 1, 9, 3, 3, current_date - 1, 95.100, 1.200, 'OPERADOR', 1, 'Q', 'H', 'QUARTEIO01', 14),
(15, 3, 5003, 1, 2, 10, 3, 3, current_date - 1, 105.420, 1.200, 'OPERADOR', 1, 'Q', 'H', 'QUARTEIO01', 15),
(16, 3, 5003, 2, 2, 10, 3, 3, current_date - 1, 104.080, 1.200, 'OPERADOR', 1, 'Q', 'H', 'QUARTEIO01', 16),
(17, 4, 5004, 1, 3, 9, 3, 3, current_date - 1, 31.250, 1.200, 'OPERADOR', 1, 'Q', 'H', 'QUARTEIO01', 17),
(18, 4, 5004, 1, 3, 9, 3, 3, current_date - 1, 29.870, 1.200, 'OPERADOR', 1, 'Q', 'H', 'QUARTEIO01', 18),
(19, 4, 5004, 1, 3, 9, 3, 3, current_date - 1, 30.640, 1.200, 'OPERADOR', 1, 'Q', 'H', 'QUARTEIO01', 19),
(20, 1, 5001, 2, 1, 9, 3, 3, current_date - 1, 94.200, 1.200, 'OPERADOR', 1, 'Q', 'H', 'QUARTEIO01', 20),
(21, 2, 5002, 1, 1, 9, 3, 3, current_date - 1, 96.700, 1.200, 'OPERADOR', 1, 'Q', 'H', 'QUARTEIO01', 21);
