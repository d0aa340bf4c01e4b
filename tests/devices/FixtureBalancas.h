#pragma once

namespace entrada::teste {

// Company 1 with four stations:
//  EST1     three serial items (two on COM9) and one TCP item; station
//           columns that the items leave null fill in.
//  SEMITEM  a station row and no scale item.
//  DOISPAD  two items that both count as default.
//  UMA      one item only.
inline const char *const FixtureBalancas = R"(
insert into kevra_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigorífico Teste');
insert into kevra_pcp.balanca (id_balanca, nome_modelo_balanca, rotina, forma_envio_peso, posicao_inicio_seq_pesagem)
values (10, 'toledo', 't', 5, 7), (11, 'Genérica', null, null, null);

insert into kevra_pcp.parametro_balanca
  (id_parametro_balanca, codigo_empresa, estacao, balanca, porta, paridade, controle_fluxo, caracter_estab,
   caracter_zerada, sleep, tamanho_string, numero_decimais, posicoes_peso, posicoes_estab, inicio_string,
   fim_string, bits_segundos, bits_dados, bits_parada, utiliza_estabilizacao_balanca,
   utiliza_estabilizacao_balancao, quantidade_verificacao_peso, variacao_verificacao_peso, armazena_buffer,
   porta_leitor, tipo_leitor, string_inicio_leitor, string_fim_leitor, bits_segundos_leitor, paridade_leitor,
   controle_fluxo_leitor, porta_leitor_2, equip_clas_porta, equip_clas_bits_parada, equip_clas_inicio_lombo,
   terminal_sem_porta_serial, usa_spool_impressao_etiqueta, porta_impressora_1, terminal_dif)
values
  (100, 1, 'EST1', 'modelo_est', 'com5', 'par', null, 'SS', 'ZZ', 5, 7, 3, 4, 2, 2, 13, 9600, 7, 2, 1, 0, 2, 3.7, 1,
   'com4', 'S', '#', '$', 19200, 'MARCA', 'software', 'com8', 'com6', 1.5, 12, 0, 1, '\\srv\zebra', 1),
  (200, 1, 'SEMITEM', 'lider', 'com1', null, 'xyz', null, null, 0, 6, 2, 1, 8, 2, 3, 4800, 8, 1, 0, 1, 3, null, 0,
   null, 'L', null, null, null, null, null, null, null, null, null, 1, 0, null, 0),
  (300, 1, 'DOISPAD', null, 'com1', 'nenhum', 'nenhum', 'S', null, 0, 7, 3, 4, 2, 2, 13, 9600, 8, 1, 1, 1, 0, 0, 0,
   null, null, null, null, null, null, null, null, null, null, null, 0, 0, null, 0),
  (400, 1, 'UMA', null, 'com1', null, null, 'S', null, 0, 7, 3, 4, 2, 2, 13, 9600, 8, 1, 1, 1, 0, 0, 0,
   null, null, null, null, null, null, null, null, null, null, null, 0, 0, null, 0);

insert into kevra_pcp.parametro_balanca_item
  (id_parametro_balanca_item, id_parametro_balanca, id_balanca, descricao, padrao, comunicacao, porta, ip, ip_porta,
   detectar_porta_serial, comando_leitura_balanca, protocolo_captura_peso, tamanho_buffer, paridade,
   controle_fluxo, tamanho_string, caracter_estab, forma_envio_peso)
values
  (1001, 100, 10, 'Balança 1', 1, 'S', 'com9', null, null, 1, 5, 1, null, null, null, null, null, null),
  (1002, 100, null, 'Balança IP', 0, 'I', null, '10.0.0.5', 32767, 0, null, 0, 64, 'ímpar', 'hardware', 9, null, 8),
  (1003, 100, 11, 'Balança 3', 0, 'S', 'com2', null, null, 0, null, 0, null, null, null, null, null, null),
  (1004, 100, 10, 'Balança 4', 0, 'S', 'com9', null, null, 0, null, 0, null, null, null, null, 'E', null),
  (3002, 300, null, 'Padrão B', 1, 'S', 'com2', null, null, 0, null, 0, null, null, null, null, null, null),
  (3001, 300, null, 'Padrão A', null, 'S', 'com1', null, null, 0, null, 0, null, null, null, null, null, null),
  (4001, 400, null, 'Única', 1, 'S', 'com1', null, null, 0, null, 0, null, null, null, null, null, null);
)";

} // namespace entrada::teste
