-- KEVRA.PKG_ERRO: turns a raw database error, as the client library reports it, into a
-- message for the operator.
--
-- Input: the text of PQerrorMessage/PQresultErrorMessage, e.g.
--   ERROR:  duplicate key value violates unique constraint "x_pk"
--   DETAIL:  Key (id)=(1) already exists.
-- Recognised server errors (English server messages) get a Portuguese text. A message
-- raised by our own routines (RAISE EXCEPTION with a Portuguese text), and anything not
-- recognised, comes back as the primary message: every line of it, without the severity
-- prefix and without the DETAIL/HINT/CONTEXT/... lines. Never returns null.

create function pkg_erro.mensagem_erro(p_mensagem text)
returns text
language plpgsql
stable
as $$
declare
  v_texto     text := replace(coalesce(p_mensagem, ''), E'\r', '');
  v_linhas    text[];
  v_linha     text;
  v_primaria  text := null;
  v_detalhe   text := null;
  v_dentro    boolean := false;
  v_baixo     text;
  m           text[];
  d           text[];
  -- labels of the lines that follow the primary message
  c_rotulo    constant text :=
    '^\s*(DETAIL|DETALHE|HINT|DICA|CONTEXT|CONTEXTO|QUERY|CONSULTA|STATEMENT|COMANDO|LOCATION|LOCAL|'
    'LINE [0-9]+|LINHA [0-9]+|WHERE|ONDE|SCHEMA NAME|TABLE NAME|COLUMN NAME|DATATYPE NAME|CONSTRAINT NAME|'
    'WARNING|AVISO|NOTICE|NOTA|INFO|LOG|DEBUG|ERROR|ERRO|FATAL|PANIC|PÂNICO):';
  c_severidade constant text := '^\s*(ERROR|ERRO|FATAL|PANIC|PÂNICO):\s*(?:[0-9A-Z]{5}:\s+)?(.*)$';
begin
  if btrim(v_texto, E' \t\n') = '' then
    return 'Ocorreu um erro no banco de dados sem mensagem técnica. Se o problema persistir, contate o suporte.';
  end if;

  v_linhas := regexp_split_to_array(v_texto, E'\n');

  -- primary message: from the first line with a severity prefix up to the next labelled line
  foreach v_linha in array v_linhas loop
    if not v_dentro then
      m := regexp_match(v_linha, c_severidade);
      if m is not null and v_primaria is null then
        v_primaria := m[2];
        v_dentro := true;
      end if;
    elsif v_linha ~ c_rotulo then
      v_dentro := false;
    else
      v_primaria := v_primaria || E'\n' || v_linha;
    end if;
    if v_detalhe is null then
      d := regexp_match(v_linha, '^\s*(?:DETAIL|DETALHE):\s*(.*)$');
      if d is not null then
        v_detalhe := d[1];
      end if;
    end if;
  end loop;

  if v_primaria is null then
    -- no severity prefix: the text up to the first labelled line
    v_dentro := false;
    foreach v_linha in array v_linhas loop
      exit when v_dentro and v_linha ~ c_rotulo;
      if not v_dentro and btrim(v_linha) <> '' then
        v_primaria := v_linha;
        v_dentro := true;
      elsif v_dentro then
        v_primaria := v_primaria || E'\n' || v_linha;
      end if;
    end loop;
  end if;
  v_primaria := btrim(coalesce(v_primaria, ''), E' \t\n');
  v_baixo := lower(v_texto);

  -- connection-level errors (the text may carry no severity prefix at all)
  if v_baixo ~ 'password authentication failed' then
    return 'Usuário ou senha inválidos.';
  elsif v_baixo ~ '(server closed the connection unexpectedly|no connection to the server|could not connect to server|'
                  'connection to server .* failed|could not receive data from server|could not send data to server|'
                  'terminating connection|connection refused|connection timed out|ssl syscall error|'
                  'the database system is (shutting down|starting up|in recovery mode))' then
    return 'A conexão com o banco de dados foi perdida ou não está disponível.' || E'\n'
        || 'Verifique a rede e tente novamente; se o problema persistir, contate o suporte.';
  end if;

  -- unique violation
  m := regexp_match(v_primaria, '^duplicate key value violates unique constraint "([^"]+)"');
  if m is not null then
    d := regexp_match(coalesce(v_detalhe, ''), '^Key \((.*)\)=\((.*)\) already exists');
    if d is not null then
      return 'Registro já cadastrado: já existe um registro com ' || upper(d[1]) || ' = ' || d[2] || '.';
    end if;
    return 'Registro já cadastrado: já existe um registro com estes dados (restrição ' || upper(m[1]) || ').';
  end if;

  -- foreign key: a child whose parent is missing
  m := regexp_match(v_primaria, '^insert or update on table "([^"]+)" violates foreign key constraint "([^"]+)"');
  if m is not null then
    d := regexp_match(coalesce(v_detalhe, ''), '^Key \((.*)\)=\((.*)\) is not present in table "([^"]+)"');
    if d is not null then
      return 'Registro relacionado não encontrado: ' || upper(d[1]) || ' = ' || d[2]
          || ' não existe em ' || upper(d[3]) || '.';
    end if;
    return 'Registro relacionado não encontrado ao gravar em ' || upper(m[1])
        || ' (restrição ' || upper(m[2]) || ').';
  end if;

  -- foreign key: a parent that still has children
  m := regexp_match(v_primaria, '^update or delete on table "([^"]+)" violates foreign key constraint "([^"]+)" on table "([^"]+)"');
  if m is not null then
    return 'Este registro de ' || upper(m[1]) || ' não pode ser excluído nem alterado:' || E'\n'
        || 'ainda existem registros ligados a ele em ' || upper(m[3]) || '.';
  end if;

  -- not-null violation
  m := regexp_match(v_primaria, '^null value in column "([^"]+)"(?: of relation "([^"]+)")? violates not-null constraint');
  if m is not null then
    return 'O campo ' || upper(m[1]) || coalesce(' (' || upper(m[2]) || ')', '')
        || ' é obrigatório e não foi informado.';
  end if;

  -- check violation
  m := regexp_match(v_primaria, '^new row for relation "([^"]+)" violates check constraint "([^"]+)"');
  if m is not null then
    return 'Valor não permitido em ' || upper(m[1]) || ': a regra ' || upper(m[2]) || ' não foi atendida.';
  end if;
  m := regexp_match(v_primaria, '^value for domain (\S+) violates check constraint "([^"]+)"');
  if m is not null then
    return 'Valor não permitido: a regra ' || upper(m[2]) || ' não foi atendida.';
  end if;

  -- sizes and ranges
  m := regexp_match(v_primaria, '^value too long for type character(?: varying)?\(([0-9]+)\)');
  if m is not null then
    return 'Texto maior que o permitido: o campo aceita no máximo ' || m[1] || ' caracteres.';
  end if;
  if v_primaria ~ '^numeric field overflow' or v_primaria ~ '^(smallint|integer|bigint) out of range'
     or v_primaria ~ '^value ".*" is out of range for type' then
    return 'Valor numérico fora do limite permitido pelo campo.';
  end if;

  -- input conversion
  m := regexp_match(v_primaria, '^invalid input syntax for (?:type )?(numeric|integer|bigint|smallint|double precision|real)(?:: "(.*)")?$');
  if m is not null then
    return 'Número inválido' || coalesce(': "' || m[2] || '"', '') || '.';
  end if;
  m := regexp_match(v_primaria, '^invalid input syntax for type (date|time[a-z ]*|timestamp[a-z ]*)(?:: "(.*)")?$');
  if m is null then
    m := regexp_match(v_primaria, '^(date/time) field value out of range(?:: "(.*)")?');
  end if;
  if m is null then
    m := regexp_match(v_primaria, '^(date) out of range(?:: "(.*)")?');
  end if;
  if m is not null then
    return 'Data ou hora inválida' || coalesce(': "' || m[2] || '"', '') || '. Informe a data no formato dd/mm/aaaa.';
  end if;
  m := regexp_match(v_primaria, '^invalid input syntax for type ([a-z ]+)(?:: "(.*)")?$');
  if m is not null then
    return 'Valor inválido' || coalesce(': "' || m[2] || '"', '') || '.';
  end if;
  if v_primaria ~ '^division by zero' then
    return 'Divisão por zero.';
  end if;

  -- locks and time limits
  if v_primaria ~ '^deadlock detected' then
    return 'Conflito de bloqueio com outro usuário (deadlock): a operação foi desfeita.' || E'\n'
        || 'Tente novamente.';
  elsif v_primaria ~ '^(canceling statement due to lock timeout|could not obtain lock on|could not serialize access)' then
    return 'O registro está em uso por outro usuário. Aguarde alguns instantes e tente novamente.';
  elsif v_primaria ~ '^canceling statement due to statement timeout' then
    return 'A operação excedeu o tempo limite e foi cancelada.';
  elsif v_primaria ~ '^canceling statement due to user request' then
    return 'A operação foi cancelada.';
  end if;

  -- rights and missing objects
  m := regexp_match(v_primaria, '^permission denied for (?:table|relation|view|sequence|schema|function|procedure|database|column) (.+)$');
  if m is not null then
    return 'Acesso negado: o usuário ' || upper(session_user::text) || ' não tem permissão sobre ' || upper(m[1]) || '.';
  end if;
  if v_primaria ~ '^(permission denied|must be owner of)' then
    return 'Acesso negado: o usuário ' || upper(session_user::text) || ' não tem permissão para esta operação.';
  end if;
  m := regexp_match(v_primaria, '^relation "([^"]+)" does not exist');
  if m is not null then
    return 'A tabela ou visão ' || upper(m[1]) || ' não existe no banco de dados.';
  end if;
  m := regexp_match(v_primaria, '^column "?([^" ]+)"? does not exist');
  if m is not null then
    return 'A coluna ' || upper(m[1]) || ' não existe no banco de dados.';
  end if;
  m := regexp_match(v_primaria, '^(?:function|procedure) ([^(]+)\(.*\) does not exist');
  if m is not null then
    return 'A rotina ' || upper(m[1]) || ' não existe no banco de dados ou os parâmetros não conferem.';
  end if;
  if v_primaria ~ '^current transaction is aborted' then
    return 'A transação foi interrompida por um erro anterior e será desfeita. Repita a operação.';
  end if;

  -- our own routines' messages and anything else: the primary message as it stands
  if v_primaria = '' then
    return 'Ocorreu um erro no banco de dados. Se o problema persistir, contate o suporte.';
  end if;
  return v_primaria;
end
$$;
comment on function pkg_erro.mensagem_erro(text) is
  'Mensagem para o operador de um erro do banco (texto bruto do libpq); nunca nula.';
