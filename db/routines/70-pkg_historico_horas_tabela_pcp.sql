-- KEVRA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP
--
-- The production-control state of an order (KEVRA_PCP.TABELA_PCP) and its clock: the
-- history KEVRA_PCP.HISTORICO_HORAS_TABELA_PCP holds one row per period, "A" active
-- (started) or "E" in production while running, "S" stopped; DATA_FIM is null while the
-- period is open.

-- State word of an order in production control:
--   "Encerrada"   the order is concluded (SITUACAO "C" or DATA_ENCERRAMENTO filled);
--   "Iniciada"    production control has started it at least once (it has history);
--   "Programada"  programmed and never started.
-- Null when the order does not exist. Whether it is running right now is
-- situacao_historico's business.
create function pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(p_id_tabela_pcp numeric)
returns varchar
language sql
stable
as $$
  select case
           when t.situacao = 'C' or t.data_encerramento is not null then 'Encerrada'
           when exists (select 1
                          from kevra_pcp.historico_horas_tabela_pcp h
                         where h.id_tabela_pcp = t.id_tabela_pcp) then 'Iniciada'
           else 'Programada'
         end::varchar
    from kevra_pcp.tabela_pcp t
   where t.id_tabela_pcp = p_id_tabela_pcp::bigint;
$$;
comment on function pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(numeric) is
  'Situação da ordem no controle da produção: "Encerrada", "Iniciada" (já iniciada alguma vez) ou "Programada"; nula quando a ordem não existe.';

-- Situation of the order's clock: that of its open history period (the newest one when
-- several are open), else that of its newest period; null when it never started. Periods
-- are ordered by their key, which grows as they are recorded (start times may be typed
-- in by hand and need not follow that order).
create function pkg_historico_horas_tabela_pcp.situacao_historico(p_id_tabela_pcp numeric)
returns varchar
language sql
stable
as $$
  select h.situacao
    from kevra_pcp.historico_horas_tabela_pcp h
   where h.id_tabela_pcp = p_id_tabela_pcp::bigint
   order by (h.data_fim is null) desc, h.id_historico_horas_tabela_pcp desc
   limit 1;
$$;
comment on function pkg_historico_horas_tabela_pcp.situacao_historico(numeric) is
  'Situação do período aberto da ordem ("A", "E" em andamento; "S" parada); sem período aberto a do último; nula sem histórico.';

-- Starts or stops an order's clock.
--   Running (an open "A" or "E" period): the period ends now and a closed "S" period
--   records the stop with its reason. This is how a station deactivates the production
--   entry of an order ("Produção Finalizada").
--   Not running: an open "S" period ends now and a new "A" period starts.
-- p_origem says which station asks: "E" production entry, "S" production exit; both act
-- the same way here. A concluded order cannot be started again. The order's row is
-- locked so that two stations toggling at once do not both start or both stop it.
create function pkg_historico_horas_tabela_pcp.ativa_desativa(
  p_id_tabela_pcp  numeric,
  p_motivo_parada  varchar,
  p_origem         varchar default 'E')
returns void
language plpgsql
as $$
declare
  v_situacao   varchar(1);
  v_encerrada  date;
  v_agora      timestamp(0) := localtimestamp(0);
  v_usuario    varchar(128) := upper(session_user);
begin
  if p_origem is null or p_origem not in ('E', 'S') then
    raise exception 'Origem inválida para ativar/desativar a O.P. %: %', p_id_tabela_pcp, coalesce(p_origem, 'nula');
  end if;

  select t.situacao, t.data_encerramento
    into v_situacao, v_encerrada
    from kevra_pcp.tabela_pcp t
   where t.id_tabela_pcp = p_id_tabela_pcp::bigint
     for update;
  if not found then
    raise exception 'O.P. % não encontrada!', p_id_tabela_pcp;
  end if;

  if exists (select 1
               from kevra_pcp.historico_horas_tabela_pcp h
              where h.id_tabela_pcp = p_id_tabela_pcp::bigint
                and h.data_fim is null
                and h.situacao in ('A', 'E')) then
    update kevra_pcp.historico_horas_tabela_pcp
       set data_fim = v_agora
     where id_tabela_pcp = p_id_tabela_pcp::bigint
       and data_fim is null;
    insert into kevra_pcp.historico_horas_tabela_pcp
      (id_historico_horas_tabela_pcp, id_tabela_pcp, situacao, data_inicio, data_fim, motivo_parada, usuario)
    values
      (nextval('kevra_pcp.sq_historico_horas_tabela_pcp'), p_id_tabela_pcp, 'S', v_agora, v_agora,
       left(p_motivo_parada, 250), v_usuario);
    return;
  end if;

  if v_situacao = 'C' or v_encerrada is not null then
    raise exception 'A O.P. % está encerrada e não pode ser iniciada!', p_id_tabela_pcp;
  end if;
  update kevra_pcp.historico_horas_tabela_pcp
     set data_fim = v_agora
   where id_tabela_pcp = p_id_tabela_pcp::bigint
     and data_fim is null;
  insert into kevra_pcp.historico_horas_tabela_pcp
    (id_historico_horas_tabela_pcp, id_tabela_pcp, situacao, data_inicio, data_fim, motivo_parada, usuario)
  values
    (nextval('kevra_pcp.sq_historico_horas_tabela_pcp'), p_id_tabela_pcp, 'A', v_agora, null, null, v_usuario);
end
$$;
comment on function pkg_historico_horas_tabela_pcp.ativa_desativa(numeric, varchar, varchar) is
  'Alterna o relógio da ordem: em andamento, encerra o período e grava a parada "S" com o motivo; parada, abre um período "A". Origem "E" entrada ou "S" saída da produção.';
