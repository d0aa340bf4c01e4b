-- Demo production of today (current_date, so the demo is always "today").
--   line 1 DESOSSA BOVINOS (type D):
--     OP 101 traseiro, running (history "A" open), 3 weighings already recorded
--     OP 102 dianteiro, running, 1 weighing
--     OP 103 traseiro de vaca, programmed, not started
--     OP 104 dianteiro, finished today: history closed, order closed ("A")
--   line 2 INDUSTRIALIZADOS TEMPERADOS (type I, with stages):
--     OP 201 cupim temperado, running; OP 202 programmed

insert into kevra_pcp.tabela_pcp
  (id_tabela_pcp, descricao, codigo_empresa, id_linha_producao, id_familia, id_ordem_producao, data_programacao,
   data_encerramento, situacao, prioridade, operacao, origem, codigo_unidade_medida, lote_abate_etiqueta,
   peso_entrada, qtde_a_produzir_produto, peso_a_produzir_produto) values
(101, 'DESOSSA TRASEIRO BOI',        1, 1, 1, 1001, current_date, null, 'A', 1, 'C', 'P', 'KG', 0, 1900, 20, 1900),
(102, 'DESOSSA DIANTEIRO BOI',       1, 1, 2, 1002, current_date, null, 'A', 2, 'C', 'P', 'KG', 0, 1050, 10, 1050),
(103, 'DESOSSA TRASEIRO VACA',       1, 1, 1, 1003, current_date, null, 'A', 3, 'C', 'P', 'KG', 0,  760,  8,  760),
(104, 'DESOSSA DIANTEIRO - 1º TURNO', 1, 1, 2, 1004, current_date, localtimestamp(0), 'C', 4, 'C', 'P', 'KG', 0, 420, 4, 420),
(201, 'CUPIM TEMPERADO 1 KG',        1, 2, 3, 2001, current_date, null, 'A', 1, 'C', 'I', 'KG', 0,  300, 100, 300),
(202, 'CUPIM TEMPERADO 500 G',       1, 2, 3, 2002, current_date, null, 'A', 2, 'C', 'I', 'KG', 0,  150, 300, 150);

insert into kevra_pcp.item_tabela_pcp
  (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, quantidade_produzir, quantidade_produzida, tolerancia, situacao, id_layout_exp) values
(1, 101, 1, 40, 0, 5, 'A', 2), (2, 101, 2, 40, 0, 5, 'A', 2), (3, 101, 3, 40, 0, 5, 'A', 2), (4, 101, 7, 40, 0, 5, 'A', 2),
(5, 101, 5, 40, 0, 5, 'A', 2), (6, 101, 6, 40, 0, 5, 'A', 2),
(7, 102, 4, 20, 0, 5, 'A', 2), (8, 102, 8, 20, 0, 5, 'A', 2),
(9, 103, 1, 16, 0, 5, 'A', 2), (10, 103, 2, 16, 0, 5, 'A', 2),
(11, 104, 8, 8, 8, 5, 'C', 2),
(12, 201, 8, 100, 0, 2, 'A', 2),
(13, 202, 8, 300, 0, 2, 'A', 2);

insert into kevra_pcp.ordem_producao
  (id_ordem_producao, id_tabela_pcp, codigo_empresa, data, data_abate, id_lote_abate, id_parametro_lote, id_procedencia,
   id_processo, sequencial_produto, quantidade, codigo_unidade_medida, sif, numero_certificado, placa, observacao, situacao) values
(1001, 101, 1, current_date, current_date - 1, 1, 1, 1, 1,  9, 20,  'UN', '4507', 'GTA 0451/25', 'ABC1D23', 'Traseiros da câmara 01, abate de ontem.', 'P'),
(1002, 102, 1, current_date, current_date - 1, 1, 1, 1, 1, 10, 10,  'UN', '4507', 'GTA 0451/25', 'ABC1D23', null, 'P'),
(1003, 103, 1, current_date, current_date - 1, 1, 2, 1, 1,  9, 760, 'KG', '4507', 'GTA 0452/25', 'QRS4E56', 'Aguardando liberação da câmara.', 'P'),
(1004, 104, 1, current_date, current_date - 1, 1, 1, 1, 1, 10, 4,   'UN', '4507', 'GTA 0451/25', 'ABC1D23', null, 'A'),
(2001, 201, 1, current_date, null, null, 1, 1, 3, 8, 300, 'KG', '4507', null, null, null, 'P'),
(2002, 202, 1, current_date, null, null, 1, 1, 3, 8, 150, 'KG', '4507', null, null, null, 'P');
insert into kevra_pcp.ordem_producao_lote (id_ordem_producao, id_lote_abate) values (1001, 1), (1002, 1), (1003, 1), (1004, 1);
insert into kevra_pcp.ordem_producao_procedencia (id_ordem_producao, id_destino_abate) values (1001, 1), (1002, 1), (1003, 1), (1004, 1);
insert into kevra_pcp.ordem_producao_terminal (id_ordem_producao, id_parametro_balanca) values
(1001, 1), (1002, 1), (1003, 1), (1004, 1), (2001, 1), (2002, 1);

-- start/stop history: running orders have an open row in "A"
insert into kevra_pcp.historico_horas_tabela_pcp (id_historico_horas_tabela_pcp, id_tabela_pcp, situacao, data_inicio, data_fim, motivo_parada, usuario) values
(1, 101, 'A', current_date + time '06:00', null, null, 'SUPERVISOR'),
(2, 102, 'A', current_date + time '06:10', null, null, 'SUPERVISOR'),
(3, 104, 'A', current_date + time '05:30', current_date + time '06:00', null, 'SUPERVISOR'),
(4, 104, 'S', current_date + time '06:00', current_date + time '06:00', 'Produção Finalizada', 'SUPERVISOR'),
(5, 201, 'A', current_date + time '07:00', null, null, 'SUPERVISOR');

-- raw-material boxes: quarters from yesterday's slaughter in the storage room
-- (box number = 8-digit sequence + factory code 001)
insert into kevra_pcp.lote_entrada
  (id_lote_entrada, numero_caixa, sequencial_produto, peso, tara_total, tara_caixa, tara_embalagem, tipo_embalagem,
   quantidade, tipo_movimento, especie_movimento, origem, producao, desossa, quarteio, expedido, liberado, cancelado,
   data_cancelamento, usuario_cancelamento, data_producao, data_validade, data_abate, data_etiqueta, data_impressa,
   numero_lote, id_parametro_lote, codigo_sif, sexo, codigo_almoxarifado, id_endereco_almoxarifado, id_camara,
   id_linha_producao, nome_terminal, usuario_criacao) values
(1, '00000001001', 9,  96.400, 1.200, 0, 0, 1, 1, 12, 'QUA', 'Q', 1, 0, 1, 0, 1, 1, localtimestamp(0), 'OPERADOR', current_date - 1, current_date + 9, current_date - 1, current_date - 1, current_date - 1, 100, 1, '4507', 'M', 3, 3, 2, 1, 'QUARTEIO01', 'OPERADOR'),
(2, '00000002001', 9,  98.150, 1.200, 0, 0, 1, 1, 12, 'QUA', 'Q', 1, 0, 1, 0, 1, 1, localtimestamp(0), 'OPERADOR', current_date - 1, current_date + 9, current_date - 1, current_date - 1, current_date - 1, 100, 1, '4507', 'M', 3, 3, 2, 1, 'QUARTEIO01', 'OPERADOR'),
(3, '00000003001', 9,  93.720, 1.200, 0, 0, 1, 1, 12, 'QUA', 'Q', 1, 0, 1, 0, 1, 1, localtimestamp(0), 'OPERADOR', current_date - 1, current_date + 9, current_date - 1, current_date - 1, current_date - 1, 100, 1, '4507', 'M', 3, 3, 2, 1, 'QUARTEIO01', 'OPERADOR'),
(4, '00000004001', 9,  97.080, 1.200, 0, 0, 1, 1, 12, 'QUA', 'Q', 1, 0, 1, 0, 1, 0, null, null,                   current_date - 1, current_date + 9, current_date - 1, current_date - 1, current_date - 1, 100, 1, '4507', 'M', 3, 3, 2, 1, 'QUARTEIO01', 'OPERADOR'),
(5, '00000005001', 9,  95.330, 1.200, 0, 0, 1, 1, 12, 'QUA', 'Q', 1, 0, 1, 0, 1, 0, null, null,                   current_date - 1, current_date + 9, current_date - 1, current_date - 1, current_date - 1, 100, 1, '4507', 'M', 3, 3, 2, 1, 'QUARTEIO01', 'OPERADOR'),
(6, '00000006001', 10, 104.900, 1.200, 0, 0, 1, 1, 12, 'QUA', 'Q', 1, 0, 1, 0, 1, 1, localtimestamp(0), 'OPERADOR', current_date - 1, current_date + 9, current_date - 1, current_date - 1, current_date - 1, 100, 1, '4507', 'M', 3, 3, 2, 1, 'QUARTEIO01', 'OPERADOR'),
(7, '00000007001', 10, 106.250, 1.200, 0, 0, 1, 1, 12, 'QUA', 'Q', 1, 0, 1, 0, 1, 0, null, null,                   current_date - 1, current_date + 9, current_date - 1, current_date - 1, current_date - 1, 100, 1, '4507', 'M', 3, 3, 2, 1, 'QUARTEIO01', 'OPERADOR'),
(8, '00000008001', 10, 103.600, 1.200, 0, 0, 1, 1, 12, 'QUA', 'Q', 1, 0, 1, 0, 1, 0, null, null,                   current_date - 1, current_date + 9, current_date - 1, current_date - 1, current_date - 1, 100, 1, '4507', 'M', 3, 3, 2, 1, 'QUARTEIO01', 'OPERADOR');
insert into kevra_pcp.lote_entrada_lote_abate (id_lote_entrada_lote_abate, id_lote_entrada, id_lote_abate, quantidade_peca) values
(1, 1, 1, 1), (2, 2, 1, 1), (3, 3, 1, 1), (4, 4, 1, 1), (5, 5, 1, 1), (6, 6, 1, 1), (7, 7, 1, 1), (8, 8, 1, 1);
insert into kevra_pcp.quarteio
  (id_quarteio, id_registro_abate, id_carcaca_pesagem, banda, tipo_peca, sequencial_produto, codigo_almoxarifado,
   id_endereco_almoxarifado, data_movimentacao, peso, tara, usuario_criacao, id_linha_producao, forma_pesagem, origem,
   nome_terminal, id_lote_entrada) values
(1, 1, 5001, 1, 1, 9,  3, 3, current_date - 1, 96.400,  1.200, 'OPERADOR', 1, 'Q', 'H', 'QUARTEIO01', 1),
(2, 1, 5001, 2, 1, 9,  3, 3, current_date - 1, 98.150,  1.200, 'OPERADOR', 1, 'Q', 'H', 'QUARTEIO01', 2),
(3, 2, 5002, 1, 1, 9,  3, 3, current_date - 1, 93.720,  1.200, 'OPERADOR', 1, 'Q', 'H', 'QUARTEIO01', 3),
(4, 2, 5002, 2, 1, 9,  3, 3, current_date - 1, 97.080,  1.200, 'OPERADOR', 1, 'Q', 'H', 'QUARTEIO01', 4),
(5, 4, 5004, 1, 1, 9,  3, 3, current_date - 1, 95.330,  1.200, 'OPERADOR', 1, 'Q', 'H', 'QUARTEIO01', 5),
(6, 1, 5001, 1, 2, 10, 3, 3, current_date - 1, 104.900, 1.200, 'OPERADOR', 1, 'Q', 'H', 'QUARTEIO01', 6),
(7, 1, 5001, 2, 2, 10, 3, 3, current_date - 1, 106.250, 1.200, 'OPERADOR', 1, 'Q', 'H', 'QUARTEIO01', 7),
(8, 2, 5002, 1, 2, 10, 3, 3, current_date - 1, 103.600, 1.200, 'OPERADOR', 1, 'Q', 'H', 'QUARTEIO01', 8);

-- weighings already recorded today at DESOSSA01 (boxes 1-3 and 6 consumed)
insert into kevra_pec.pesagem_desossa
  (id_pesagem_desossa, numero, id_ordem_producao, id_local_producao, sequencial_produto, codigo_material, peso,
   data_movimento, usuario, nome_terminal, forma_entrada, id_parametro_lote, id_lote_entrada, id_registro_abate, banda,
   id_especie_gado, id_tipificacao_gado, id_qualidade_carcaca, id_endereco_almoxarifado, etiqueta_rastreabilidade,
   tara_carretilha, tara_carretilha_produto, tara_gancheira, tara_gancheira_produto, tara_balancim,
   sq_conta_corrente_entrada, sq_conta_corrente_saida) values
(1, 1, 1001, null, 9, 109, 95.200, current_date + time '06:21:14', 'OPERADOR', 'DESOSSA01', 'B', 1, 1, 1, 1, 1, 2, 1, 1, '00000001001', 1.200, 1.200, 0, 0, 0, null, 1),
(2, 2, 1001, null, 9, 109, 96.950, current_date + time '06:24:40', 'OPERADOR', 'DESOSSA01', 'L', 1, 2, 1, 2, 1, 2, 1, 1, '00000002001', 1.200, 1.200, 0, 0, 0, null, 2),
(3, 3, 1001, null, 9, 109, 92.520, current_date + time '06:29:03', 'OPERADOR', 'DESOSSA01', 'A', 1, 3, 2, 1, 1, 2, 1, 1, '00000003001', 1.200, 1.200, 0, 0, 0, null, 3),
(4, 1, 1002, null, 10, 110, 103.700, current_date + time '06:35:51', 'OPERADOR', 'DESOSSA01', 'B', 1, 6, 1, 1, 1, 2, 1, 1, '00000006001', 1.200, 1.200, 0, 0, 0, null, 4);

-- stock ledger exits of the consumed boxes
insert into kevra_ven.conta_corrente_produto
  (sequencial_conta_corrente, sequencial_produto, codigo_almoxarifado, id_endereco_almoxarifado, codigo_tipo_movimentacao,
   especie, operacao, origem, documento, historico, data_digitacao, data_saldo, quantidade, quantidade2,
   id_lote_entrada, id_pesagem_desossa, id_tabela_pcp, nome_terminal, usuario) values
(1, 9,  3, 3, 20, 'PRD', 'S', 'DES', '101', '00000001001', current_date + time '06:21:14', current_date, 96.400,  1, 1, 1, 101, 'DESOSSA01', 'OPERADOR'),
(2, 9,  3, 3, 20, 'PRD', 'S', 'DES', '101', '00000002001', current_date + time '06:24:40', current_date, 98.150,  1, 2, 2, 101, 'DESOSSA01', 'OPERADOR'),
(3, 9,  3, 3, 20, 'PRD', 'S', 'DES', '101', '00000003001', current_date + time '06:29:03', current_date, 93.720,  1, 3, 3, 101, 'DESOSSA01', 'OPERADOR'),
(4, 10, 3, 3, 20, 'PRD', 'S', 'DES', '102', '00000006001', current_date + time '06:35:51', current_date, 104.900, 1, 6, 4, 102, 'DESOSSA01', 'OPERADOR');

-- a blocked box and an old closed production stop of the station
insert into kevra_pcp.hist_bloqueio_lote_entrada
  (id_hist_bloqueio_lote_entrada, id_lote_entrada, codigo_motivo_bloqueio, codigo_setor, data_bloqueio, usuario_bloqueio) values
(1, 8, 1, 1, current_date + time '05:50', 'SUPERVISOR');
update kevra_pcp.lote_entrada set bloqueado = 1 where id_lote_entrada = 8;
insert into kevra_pcp.controle_parada_producao
  (id_controle_parada_producao, id_linha_producao, id_tabela_pcp, data_hora_inicio, data_hora_final,
   id_categoria_parada_motivo, origem_parada, estacao_trabalho, operador) values
(1, 1, 101, current_date + time '06:40', current_date + time '06:52', 2, 0, 'DESOSSA01', 'OPERADOR');
