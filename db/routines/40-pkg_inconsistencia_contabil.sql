-- KEVRA_FIS.PKG_INCONSISTENCIA_CONTABIL: accounting inconsistencies of on-line bookkeeping.
--
-- Contract. The ERP's on-line bookkeeping reports a posting it cannot make by raising
--   RAISE EXCEPTION 'CTB_ONLINE: <especie>: <descrição>'
-- with one such line per inconsistency (several lines in one message are allowed). The
-- failed transaction rolls back everything it wrote, session settings included, so the
-- rows cannot be recorded by the routine that raises. The client that catches the error
-- passes its message to grava_inconsistencia, which records one row per "CTB_ONLINE:"
-- line in the session's KEVRA_FIS.INCONSISTENCIA_CONTABILIZACAO; after showing them it
-- calls zera_inconsistencia and deletes the rows.

-- The message last recorded is kept in the session setting
-- pkg_inconsistencia_contabil.mensagem (for support) until zera_inconsistencia.
-- A null message records nothing.
create function pkg_inconsistencia_contabil.grava_inconsistencia(p_mensagem text default null)
returns integer
language plpgsql
as $$
declare
  v_mensagem  text := p_mensagem;
  v_empresa   numeric := pkg_kevra.get_empresa();
  v_total     integer := 0;
  r           record;
begin
  if v_mensagem is null then
    return 0;
  end if;
  perform set_config('pkg_inconsistencia_contabil.mensagem', v_mensagem, false);

  for r in
    select distinct on (btrim(m[1]), btrim(m[2]))
           nullif(btrim(m[1]), '') as especie,
           btrim(m[2])             as descricao
      from regexp_split_to_table(replace(v_mensagem, E'\r', ''), E'\n') with ordinality as l(linha, n)
      cross join lateral regexp_match(l.linha, 'CTB_ONLINE:\s*([^:]*?)\s*:\s*(.*)$') as m
     where m is not null
     order by btrim(m[1]), btrim(m[2]), n
  loop
    insert into kevra_fis.inconsistencia_contabilizacao (codigo_empresa, data, especie, descricao_erro)
    values (v_empresa, localtimestamp(0), left(r.especie, 30), left(r.descricao, 4000));
    v_total := v_total + 1;
  end loop;
  return v_total;
end
$$;
comment on function pkg_inconsistencia_contabil.grava_inconsistencia(text) is
  'Grava na tabela da sessão uma inconsistência por linha "CTB_ONLINE: <espécie>: <descrição>" da mensagem de erro; devolve quantas gravou.';

create function pkg_inconsistencia_contabil.zera_inconsistencia()
returns void
language plpgsql
as $$
begin
  perform set_config('pkg_inconsistencia_contabil.mensagem', '', false);
end
$$;
comment on function pkg_inconsistencia_contabil.zera_inconsistencia() is
  'Esquece a última mensagem de inconsistência da sessão (as linhas gravadas são apagadas por quem as mostrou).';

-- Support and test aid: fails exactly as the on-line bookkeeping does.
create function pkg_inconsistencia_contabil.simular_erro(p_especie text, p_descricao text)
returns void
language plpgsql
as $$
begin
  raise exception 'CTB_ONLINE: %: %', p_especie, p_descricao;
end
$$;
comment on function pkg_inconsistencia_contabil.simular_erro(text, text) is
  'Apoio a suporte e testes: levanta o erro "CTB_ONLINE: <espécie>: <descrição>" da contabilização on-line.';
